// The headquarters page against the stand-in: the tab table by role, the
// displays of states the panel never shows it in, the summary (chosen by
// "gun", the stale answer dropped, totals, the kind tabs, moving a manager,
// entering a business) and, on the kind tabs, the branch cards with the
// branch detail (devices approved and deleted, an extra duty) and the
// employee card.
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "diyalog.h"
#include "merkez/merkez.h"
#include "merkez/merkez_ogeleri.h"
#include "merkez/merkez_subeler.h"
#include "ortak/ekip/kadro.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "ortak/ogeler/merkez_sekmesi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"
#include "veri/merkez.h"
#include "veri/oturum_durumu.h"

using destek::j;
using destek::yazi;

namespace {

// Builds the answers the test backend gives, keyed by rpc name. Under merkez_ozeti the entry with
// an "arguman" answers a request whose gun is 2024-01-02; the entry without one serves the other
// days. So one row named "Eski Gün" identifies the second of January, and three rows identify any
// other day. Changing these numbers means working out the expected texts below again.
Json merkezSayfaSenaryosu() {
  // The values mix types on purpose for the readers: net is the text "1234.6" in one row and the
  // number 100.4 in another, adet is 5 or "2", and F1 lacks most fields. The last entry of
  // isletmeler is a plain text, so four entries have to give three rows.
  return j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kodsuz_erisim_talepleri_liste": {"cevap": []},
      "patron_gun_kodum": {"cevap": {"liste": []}},
      "gun_sonu_raporu": {"cevap": {}},
      "merkez_ozeti": [
        {"arguman": {"gun": "2024-01-02"}, "cevap": {"isletmeler": [{"kod": "S1", "ad": "Eski Gün", "net": 10}]}},
        {"cevap": {"isletmeler": [
          {"kod": "S1", "ad": "Moda", "profilAd": "Restoran", "firmaNo": 77, "net": "1234.6", "adet": 5, "bekleyen": "0",
           "acikKasa": 1, "calisan": 3, "mudurKodlari": [{"ad": "Ayşe", "kod": "123456"}],
           "mudurListe": [{"id": "m1", "ad": "Ayşe", "tasiniyor": false}, {"id": "m2", "ad": "Can", "tasiniyor": true}]},
          {"kod": "B1", "ad": "Bayi Kadıköy", "net": 100.4, "adet": "2", "bekleyen": 4, "mudurler": ["Veli"]},
          {"kod": "F1", "ad": "Franchise Ataşehir", "net": -0.4},
          "bozuk"]}}],
      "merkez_mudur_tasi": {"bos": true},
      "merkez_sube_ayrintisi": {"cevap": {"yonetir": true, "ozet": {"net": 99.5, "adet": 2},
        "cihazlar": [
          {"cihaz": "c-ana", "uid": "u1", "ad": "Kasa", "durum": "ana", "kasaNo": 1},
          {"cihaz": "c-yeni", "uid": "u2", "durum": "bekliyor", "kasaNo": 12},
          {"cihaz": "c-tab", "uid": "u3", "ad": "Tablet", "durum": "onayli", "ayarlanmadi": true, "kasaNo": 0,
           "kullanimlar": ["masa", "x"], "secim": "masa"}],
        "ekranlar": [{"kod": "masa", "ad": "Masalar", "simge": "🍽"}, {"kod": "kasa", "ad": "Kasa"}],
        "calisanlar": [{"id": 101, "ad": "Ayşe Kaya", "no": 7, "gorev": "Garson", "ekGorevler": ["Eski"], "kasaPin": true},
                       {"id": 102, "ad": "Mehmet", "gorev": ""}],
        "gorevler": {"a": {"turler": ["Garson", "Kasiyer"]}, "b": {"turler": ["Kasiyer", "Komi"]}}}},
      "merkez_sube_cihaz": {"cevap": {"yonetir": true, "cihazlar": [], "calisanlar": []}},
      "merkez_calisan_gorev": {"cevap": {"yonetir": true, "calisanlar": []}},
      "kadro_listesi": {"cevap": {"yerler": [{"id": 1, "ad": "Müdür", "calisan": 101}, {"id": 2, "ad": "Boş", "calisan": null}]}},
      "calisanlarim": {"cevap": {"calisanlar": [{"id": 101, "adSoyad": "Ayşe Kaya", "no": 7, "tur": "Garson",
        "telefon": "05321112233", "calisma": "sigortali", "sigortaBaslangic": "2024-03-01",
        "program": {"Pazartesi": {"bas": "09:00", "bit": "18:00"}, "Salı": "izin", "Pazar": {"bas": "10:00", "bit": "16:00"}}}]}},
      "calisan_raporu": {"cevap": {"satirlar": [{"id": 101, "mesai": 7, "dk": 135, "gec": 1, "gecDk": 12, "ekDk": 60,
        "hakedis": 1500.5, "mesailer": [
          {"baslangic": 1, "bitis": 2, "dk": 1}, {"baslangic": 3, "bitis": 4, "dk": 2}, {"baslangic": 5, "bitis": 6, "dk": 3},
          {"baslangic": 7, "bitis": 8, "dk": 4}, {"baslangic": 9, "bitis": 10, "dk": 5}, {"baslangic": 11, "bitis": 12, "dk": 6},
          {"baslangic": 13, "dk": "135", "gecDk": 12}]}]}},
      "mudur_ata": {"bos": true}
    }})");
}

// Builds the headquarters state for a role. The nodes decide the kind of a business: B1 is linked
// as "bayi" without franchise and lands on the "bayiler" tab, F1 is a franchise, and S1 has no
// node and counts as a branch. Nothing here falls under "farkli", which subeKartlari uses for its
// empty tab.
Json durum(const char *rol = "sahip") {
  Json d = j(R"({"acik": true, "kurulu": true, "buCihaz": true, "merkezAd": "Zincir", "kod": "HQ",
    "dugumler": [{"id": 1, "tur": "isletme", "firma": "B1", "iliski": "bayi", "franchise": false},
                 {"id": 2, "tur": "isletme", "firma": "F1", "iliski": "bayi", "franchise": true}],
    "isletmeler": [{"kod": "S1", "ad": "Moda"}, {"kod": "B1", "ad": "Bayi", "disSahip": true}, {"kod": "F1"}]})");
  // A null role leaves the key out altogether, which is a different state from an empty role text.
  if (rol) d["rol"] = rol;
  return d;
}

// Joins the label texts in object-tree order, so an expected string such as "Toplam|1.335 ₺|7"
// also fixes the order of the labels. isVisibleTo(w) asks whether a label would show if w did, so
// this works on pages that were not shown, while labels hidden inside w are left out.
QString metinler(QWidget *w) {
  QStringList s;
  for (auto *l : w->findChildren<QLabel *>())
    if (l->isVisibleTo(w)) s << l->text();
  return s.join(QLatin1Char('|'));
}

// Accepts a null parent and returns null when no label has the name, which lets a test assert that
// a label is absent. Where a caller reads text() directly, the label has to exist.
QLabel *etiket(QWidget *w, const QString &ad) { return w ? w->findChild<QLabel *>(ad) : nullptr; }

}  // namespace

// Tests share one environment and the process-wide values merkezDurumu, merkezModu and
// panelSayfasi. A test that depends on one of these sets it before building its widget, as the
// value may come from an earlier test. Widgets live on the stack of a test and go away with it,
// and server calls are checked through the call log of ortam_.
class TstMerkezSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  // Qt Test runs this once, before the first test. The scenario and the account are in place
  // before merkez::baslat() is called, and baslat() is not repeated between tests.
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam_.kur(merkezSayfaSenaryosu(), QStringLiteral("hq@t.test"));
    merkez::baslat();
  }
  // Runs before each test and before each data row, so rows of one table do not build on each
  // other. Tests count calls from zero, for example exactly three merkez_ozeti calls in
  // gunDegisimi.
  void init() { ortam_.hazirla(); }
  // Runs even when a check fails. A failed QVERIFY or QCOMPARE returns from the test at once, so
  // switching headquarters mode off at the end of a test could be skipped; here it is not.
  void cleanup() {
    ortam_.bitir();
    merkez::merkezModu().ayarla(false);
  }

  // The three displays for states the panel's rule never shows the page in.
  void gosterilmeyenDurumlar() {
    // One page object goes through all three displays. It swaps its content when the state
    // changes, which is why the later lookups use QTRY_VERIFY and find the buttons afresh.
    merkez::merkezDurumu().temizle();
    MerkezSayfasi s(QStringLiteral("ozet"), Isletme(QStringLiteral("S1")));
    QVERIFY(s.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    // Set up but not open here: "kurulu" without "acik" gives the notice that this is no
    // headquarters device. Further down neither flag is set, and the page offers to open
    // headquarters instead.
    merkez::merkezDurumu().ayarla(j(R"({"acik": false, "kurulu": true})"));
    QTRY_VERIFY(s.findChild<QWidget *>(QStringLiteral("merkezCihaziDegil")));
    QVERIFY(metinler(&s).contains("🏛 Merkez|Merkez'e yalnız merkez cihazlarından girilir"));
    // Mode and page are first moved away from the expected result, so the checks after the click
    // prove that the button changed both and did not just find them so.
    merkez::merkezModu().ayarla(true);
    panel::panelSayfasi().ayarla(Sayfa::stok);
    s.findChild<QPushButton *>(QStringLiteral("isletmeyeDon"))->click();
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ozet);
    QVERIFY(!merkez::merkezModu().deger());
    merkez::merkezDurumu().ayarla(j(R"({"acik": false})"));
    QTRY_VERIFY(s.findChild<QWidget *>(QStringLiteral("merkezAc")));
    merkez::merkezModu().ayarla(true);
    s.findChild<QPushButton *>(QStringLiteral("ayarlaraGit"))->click();
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);
    // The button also leaves an anchor that tells the settings page which section to go to.
    QCOMPARE(ayarlar::ayarCapasi().deger(), QStringLiteral("merkez-sistemi"));
    // The anchor outlives this page, so it is emptied by hand; cleanup() resets the mode alone.
    ayarlar::ayarCapasi().ayarla(QString());
  }

  // Each row gives a tab key, a role, the expected title and the object name of a widget that must
  // be in the tab body. An empty role means a state without the role key, and an empty content
  // name means that the body must have no child widgets.
  void sekmeler_data() {
    QTest::addColumn<QString>("sekme");
    QTest::addColumn<QString>("rol");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("icerik");
    QTest::newRow("ozet") << "ozet"
                          << "sahip"
                          << "🏛 Merkez · Özet"
                          << "merkezOzeti";
    QTest::newRow("bayiler sahip") << "bayiler"
                                   << "sahip"
                                   << "🏛 Merkez · Bayiler"
                                   << "_BayiDavetleri";
    QTest::newRow("farkli") << "farkli"
                            << "genel_mudur"
                            << "🏛 Merkez · Farklı tür işletmeler"
                            << "farkli";
    // Without a role the user gets the owner's content; the next row asks for the same tab as a
    // general manager and gets the "yalnizSahip" notice in its place.
    QTest::newRow("odemeler rolsuz") << "odemeler"
                                     << ""
                                     << "🏛 Merkez · Ödemeler"
                                     << "MerkezOdemeler";
    QTest::newRow("odemeler mudur") << "odemeler"
                                    << "genel_mudur"
                                    << "🏛 Merkez · Ödemeler"
                                    << "yalnizSahip";
    QTest::newRow("ayar rolsuz") << "ayar"
                                 << ""
                                 << "🏛 Merkez · Ayarlar"
                                 << "MerkezSubeKapat";
    QTest::newRow("cagri") << "cagri"
                           << "bolum_muduru"
                           << "🏛 Merkez · Çağrı merkezi"
                           << "cagriMerkezi";
    // An unknown key does not fail: the title keeps its prefix with nothing after it, and the body
    // stays empty.
    QTest::newRow("bilinmeyen") << "yok"
                                << "sahip"
                                << "🏛 Merkez · "
                                << "";
  }

  void sekmeler() {
    QFETCH(QString, sekme);
    QFETCH(QString, rol);
    QFETCH(QString, baslik);
    QFETCH(QString, icerik);
    // The temporary byte array behind constData() lives until the end of this full expression, so
    // the pointer is valid while durum() copies it. Storing the pointer in a variable first would
    // leave it dangling.
    merkez::merkezDurumu().ayarla(durum(rol.isEmpty() ? nullptr : rol.toUtf8().constData()));
    MerkezSayfasi s(sekme, Isletme(QStringLiteral("S1")));
    QCOMPARE(etiket(&s, QStringLiteral("baslik"))->text(), baslik);
    // The list of requests for access without a code belongs to the page frame, so it must be
    // there exactly once whichever tab is open.
    QCOMPARE(s.findChildren<KodsuzErisimTalepleri *>().size(), 1);
    auto *ic = s.findChild<QWidget *>(QStringLiteral("sekmeIcerigi"));
    QVERIFY(ic);
    if (icerik.isEmpty())
      QVERIFY(ic->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    else
      QVERIFY2(ic->findChild<QWidget *>(icerik), qPrintable(icerik));
    // Lets the requests started by the tab finish while the page still exists, so that they do not
    // run on into the next row.
    QVERIFY(bekleYanitlar());
  }

  // The settings tab of a manager names the role; "menu" has no title.
  void rolYazisi() {
    // The role code "genel_mudur" has to come out as the readable "Genel müdür" in the notice.
    merkez::merkezDurumu().ayarla(durum("genel_mudur"));
    MerkezSayfasi a(QStringLiteral("ayar"), Isletme(QStringLiteral("S1")));
    QCOMPARE(etiket(a.findChild<QWidget *>(QStringLiteral("yalnizSahip")), QStringLiteral("metin"))->text(),
             QStringLiteral("Merkez ayarlarını yalnız sahibi değiştirir. Göreviniz: Genel müdür."));
    MerkezSayfasi m(QStringLiteral("menu"), Isletme(QStringLiteral("S1")));
    auto *sablon = m.findChild<QWidget *>(QStringLiteral("_MenuSablonu"));
    QVERIFY(sablon);
    // The template's own header only, no page title.
    for (auto *l : m.findChildren<QLabel *>())
      if (l->text().startsWith(QStringLiteral("🏛 Merkez · "))) QCOMPARE(l->parentWidget(), sablon);
    QVERIFY(m.findChildren<KodsuzErisimTalepleri *>().isEmpty());
    // raporKodu() takes the code from the headquarters state and falls back to the page's own
    // business: without "kod" it gives S1, with it HQ. It is checked straight after each change on
    // the same page, so it has to read the current state rather than one kept from construction.
    Json d = durum();
    d.erase("kod");
    merkez::merkezDurumu().ayarla(d);
    QCOMPARE(m.raporKodu(), QStringLiteral("S1"));
    merkez::merkezDurumu().ayarla(durum());
    QCOMPARE(m.raporKodu(), QStringLiteral("HQ"));
  }

  // The table of every business: its columns, totals and the owner's lines.
  void ozetTablosu() {
    merkez::merkezDurumu().ayarla(durum());
    // With no kind given the summary shows the table of all businesses; a kind such as "bayiler"
    // gives cards, as in subeKartlari.
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    o.resize(900, 600);
    o.show();
    QTRY_VERIFY(o.satirlar());
    // Four entries came, but the text "bozuk" is no map and gives no row.
    QCOMPARE(o.satirlar()->size(), 3);
    QCOMPARE(etiket(&o, QStringLiteral("baslik"))->text(), QStringLiteral("Bütün işletmeler (3)"));
    // With no day chosen, today's date is sent in ISO form. yazi() returns JSON text, hence the
    // quotes around the expected value.
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_ozeti"))[0]["govde"]["gun"]),
             QStringLiteral("\"") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + "\"");
    auto *s1 = o.findChild<QWidget *>(QStringLiteral("satir:S1"));
    // The text "1234.6" is read as a number, rounded to 1235 and written with a dot between the
    // thousands.
    QCOMPARE(etiket(s1, QStringLiteral("ciro"))->text(), QStringLiteral("1.235 ₺"));
    QCOMPARE(etiket(s1, QStringLiteral("bekleyen"))->text(), QStringLiteral("0"));
    QCOMPARE(etiket(s1, QStringLiteral("profil"))->text(), QStringLiteral("Restoran · Firma No 77"));
    QCOMPARE(etiket(s1, QStringLiteral("sorumlu"))->text(), QStringLiteral("Ayşe 🔢123456"));
    QCOMPARE(etiket(s1, QStringLiteral("tasiniyor"))->text(),
             QStringLiteral("Can: taşınıyor (kabul bekleniyor)"));
    // S1 has two managers but one move button: Can is already on the way and gets the waiting
    // text, so the button belongs to Ayşe.
    QCOMPARE(s1->findChildren<QPushButton *>(QStringLiteral("tasi")).size(), 1);
    auto *b1 = o.findChild<QWidget *>(QStringLiteral("satir:B1"));
    // B1 sends just the names in "mudurler", with no codes and no ids, and the plain name is
    // shown. F1 sends no managers at all and gets a dash.
    QCOMPARE(etiket(b1, QStringLiteral("sorumlu"))->text(), QStringLiteral("Veli"));
    QVERIFY(metinler(b1).contains("Bayi"));
    QCOMPARE(etiket(o.findChild<QWidget *>(QStringLiteral("satir:F1")), QStringLiteral("sorumlu"))->text(),
             QStringLiteral("—"));
    auto *t = o.findChild<QWidget *>(QStringLiteral("toplam"));
    // Revenue is 1234.6 + 100.4 - 0.4 = 1334.6, shown as 1.335. The counts are 5 + 2 = 7, 0 + 4 =
    // 4, then 1 and 3 from S1 alone; a field that a row lacks adds zero.
    QVERIFY(metinler(t).startsWith("Toplam|1.335 ₺|7|4|1|3"));
    QVERIFY(o.tablo()->minimumWidth() >= merkez::ozetTabloEnAz);
    // A manager sees no moving lines.
    merkez::merkezDurumu().ayarla(durum("genel_mudur"));
    // A change of the state makes the summary read again. The row is looked up anew afterwards,
    // since the pointers taken before belong to the earlier rows.
    QTRY_COMPARE(o.okumaSayaci(), 2);
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(o.findChild<QWidget *>(QStringLiteral("satir:S1")));
    QVERIFY(!o.findChild<QWidget *>(QStringLiteral("satir:S1"))
                 ->findChild<QPushButton *>(QStringLiteral("tasi")));
  }

  // An answer without businesses: the header, zero rows, "0 ₺" and zeros.
  void bosOzet() {
    // Replaces the scenario's answer for this rpc. An empty map is a valid answer, unlike the
    // shapes in bozukOzet: satirlar() is then set and holds zero rows, so the wait below ends,
    // whereas before any read satirlar() is not set.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"merkez_ozeti","cevap":{}})"));
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    QTRY_VERIFY(o.satirlar());
    QCOMPARE(etiket(&o, QStringLiteral("baslik"))->text(), QStringLiteral("Bütün işletmeler (0)"));
    QVERIFY(metinler(o.findChild<QWidget *>(QStringLiteral("toplam"))).startsWith("Toplam|0 ₺|0|0|0|0"));
  }

  // A summary that is no map: the first read says so with "Yeniden dene",
  // which brings the rows; a re-read answered so keeps the rows under the
  // text.
  void bozukOzet_data() {
    // None of the three shapes is a map. The list even holds a well-formed business, which must
    // not be picked up from there.
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"kod": "S1", "ad": "Moda"}])");
    QTest::newRow("metin") << QByteArray(R"("tamam")");
    QTest::newRow("bos") << QByteArray("null");
  }
  void bozukOzet() {
    QFETCH(QByteArray, cevap);
    const QString metin = QStringLiteral("Merkez özeti okunamadı; yeniden deneyin.");
    const Json bozuk = Json{{"tur", "rpc"}, {"ad", "merkez_ozeti"}, {"cevap", j(cevap.constData())}};
    ortam_.arka().cevapAyarla(bozuk);
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    o.show();
    // Looks the widget up on every call, because the display may be rebuilt while the test waits
    // and a kept pointer could go stale.
    auto okuma = [&] { return o.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QCOMPARE(okuma()->metin(), metin);
    QVERIFY(!o.satirlar());
    // The order matters: let the failed read settle, restore the scenario with sifirla(), then
    // press the button. Pressed earlier, the retry would get the broken answer again.
    QVERIFY(bekleYanitlar());
    ortam_.sifirla();
    okuma()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(o.satirlar(), 30000);
    QCOMPARE(o.satirlar()->size(), 3);
    ortam_.arka().cevapAyarla(bozuk);
    // Reads once more directly and waits for the end. This time rows are already on show, so the
    // text goes into hata() and its label, and the three rows stay.
    bekle(o._oku());
    QCOMPARE(o.hata(), metin);
    QCOMPARE(o.satirlar()->size(), 3);
    QCOMPARE(etiket(&o, QStringLiteral("hata"))->text(), metin);
  }

  // The day changed twice quickly: the first day's answer, held back, comes
  // last and is dropped; a failure keeps the rows and shows its text.
  void gunDegisimi() {
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    QTRY_VERIFY(o.satirlar());
    QVERIFY(bekleYanitlar());
    // Delays by 1200 ms the request that contains 2024-01-01, so the answer for the day chosen
    // first arrives after the answer for the second one.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 1200, "icerir": "2024-01-01"})"));
    o.gunAyarla(QDate(2024, 1, 1));
    o.gunAyarla(QDate(2024, 1, 2));
    QVERIFY(bekleYanitlar());
    // Three calls: the first read for today, then one for each chosen day. The earlier request is
    // still sent; it is its answer that gets ignored.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_ozeti")).size(), 3u);
    QVERIFY(bekleYanitlar());
    // The answer for the second of January has one row and the late one has three, so a size of
    // one proves that the late answer did not overwrite the newer day.
    QCOMPARE(o.satirlar()->size(), 1);
    QCOMPARE((*o.satirlar())[0].ad, QStringLiteral("Eski Gün"));
    QCOMPARE(o.findChild<QPushButton *>(QStringLiteral("gun"))->text(), QStringLiteral("02.01.2024"));
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_ozeti","adet":1,"hata":{"message":"OZET: Rapor hazır değil"}})"));
    bekle(o._oku());
    // The head "OZET: " of the server's message is cut off before the text is shown.
    QCOMPARE(o.hata(), QStringLiteral("Rapor hazır değil"));
    QCOMPARE(o.satirlar()->size(), 1);
    QCOMPARE(etiket(&o, QStringLiteral("hata"))->text(), o.hata());
    // The picker opens from the day shown; a cancel changes nothing.
    auto vazgec = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      auto *t = d->findChild<QCalendarWidget *>();
      QCOMPARE(t->minimumDate(), QDate(2024, 1, 1));
      QCOMPARE(t->selectedDate(), QDate(2024, 1, 2));
      d->reject();
    });
    // The handler above is armed before the picker opens, as it has to act while gunSec() is
    // waiting for the dialog. Checking yapildi() afterwards proves that the dialog came up and the
    // handler ran; without it an unopened picker would pass too.
    bekle(o.gunSec());
    QVERIFY(vazgec->yapildi());
    QCOMPARE(o.gun(), QDate(2024, 1, 2));
  }

  // A manager moved to another business: the dialog lists the others.
  void mudurTasi() {
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    o.show();
    QTRY_VERIFY(o.satirlar());
    QStringList secenekler;
    auto d = diyalogda(QStringLiteral("mudurTasi"), [&secenekler](QDialog *d) {
      // The button texts are collected before the click, which ends the dialog. They are compared
      // outside the handler, and the list must not contain S1, the business the manager is
      // leaving.
      for (auto *b : d->findChildren<QPushButton *>()) secenekler << b->text();
      d->findChild<QPushButton *>(QStringLiteral("secenek:B1"))->click();
    });
    // Takes a copy of the row, because a successful move reads the summary again and replaces the
    // list that the row came from.
    const merkez_arka::OzetSatiri satir = (*o.satirlar())[0];
    bekle(o._mudurTasi(satir, satir.mudurListe[0]));
    QCOMPARE(secenekler, (QStringList{"Bayi Kadıköy", "Franchise Ataşehir"}));
    const Json c = ortam_.cagrilar(QStringLiteral("merkez_mudur_tasi"));
    QCOMPARE(yazi(c[0]["govde"]), QStringLiteral(R"({"kaynak":"S1","id":"m1","hedef":"B1"})"));
    // The second call is the re-read after the move; the first one was made when the summary
    // opened.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_ozeti")).size(), 2u);
  }

  // Entering a business leaves headquarters mode; another business than the
  // open one asks the gate to check again.
  void isletmeyeGir() {
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti o(Isletme(QStringLiteral("S1")), std::nullopt);
    o.show();
    QTRY_VERIFY(o.findChild<QPushButton *>(QStringLiteral("giris:B1")));
    // The spy counts the requests to the session gate from here on, so anything raised while the
    // widget was being built is left out.
    QSignalSpy yenile(&oturum_durumu::oturumuYenile(), &GozlenenSayac::degisti);
    merkez::merkezModu().ayarla(true);
    panel::panelSayfasi().ayarla(Sayfa::stok);
    // S1 is the business already open, so it is enough to leave headquarters mode and go to the
    // summary page: the gate counter stays at 0. For B1 below it has to go up to 1.
    bekle(o._gir(QStringLiteral("S1")));
    QVERIFY(!merkez::merkezModu().deger());
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ozet);
    QCOMPARE(yenile.count(), 0);
    merkez::merkezModu().ayarla(true);
    tikla(o.findChild<QPushButton *>(QStringLiteral("giris:B1")));
    QTRY_COMPARE(yenile.count(), 1);
    QVERIFY(!merkez::merkezModu().deger());
  }

  // The kind tabs: only that kind's businesses, one open card at a time; a
  // re-read keeps the open card's detail.
  void subeKartlari() {
    merkez::merkezDurumu().ayarla(durum());
    MerkezOzeti b(Isletme(QStringLiteral("S1")), QStringLiteral("bayiler"));
    QTRY_VERIFY(b.kartlar());
    // satirlar() holds the rows after the filter by kind: of the three businesses one is left here
    // and one on the "subeler" tab.
    QCOMPARE(b.satirlar()->size(), 1);
    QVERIFY(b.kartlar()->findChild<QWidget *>(QStringLiteral("kart:B1")));
    MerkezOzeti s(Isletme(QStringLiteral("S1")), QStringLiteral("subeler"));
    s.resize(800, 900);
    s.show();
    QTRY_VERIFY(s.kartlar());
    QCOMPARE(s.satirlar()->size(), 1);
    auto *kart = s.kartlar()->findChild<QWidget *>(QStringLiteral("kart:S1"));
    QCOMPARE(etiket(kart, QStringLiteral("alt"))->text(),
             QStringLiteral("Şube · Restoran · bugün 1.235 ₺ · 1 açık kasa  ▸"));
    MerkezOzeti f(Isletme(QStringLiteral("S1")), QStringLiteral("farkli"));
    QTRY_VERIFY(f.kartlar());
    // F1 is a franchise and does not slip into this tab, so the card area says that there is
    // nothing of this kind.
    QVERIFY(metinler(f.kartlar()).contains("Bu türde işletme yok."));
    tikla(kart->findChild<QWidget *>(QStringLiteral("baslik")));
    QTRY_VERIFY(s.kartlar()->ayrinti());
    // A QPointer turns null when its widget is destroyed. It therefore proves both things wanted
    // here: the same detail widget survives the re-read, and closing the card really deletes it.
    QPointer<QWidget> ayrinti = s.kartlar()->ayrinti();
    QCOMPARE(ayrinti->objectName(), QStringLiteral("ayrintiS1"));
    // Sets a state with the same content again; this still counts as a change and starts the
    // second read.
    merkez::merkezDurumu().ayarla(durum());
    QTRY_COMPARE(s.okumaSayaci(), 2);
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleSiradakiler());
    QCOMPARE(s.kartlar()->ayrinti(), ayrinti.data());
    // Calling ac() with the code of the open card closes it. The detail may be deleted a little
    // later by the event loop, hence the wait for the pointer to become null.
    s.kartlar()->ac(QStringLiteral("S1"));
    QVERIFY(!s.kartlar()->acik());
    QTRY_VERIFY(!ayrinti);
  }

  // The branch detail of a managed branch: figures, devices and their
  // controls, approving and deleting a device, an extra duty; the employee
  // card of one employee.
  void subeAyrintisi() {
    SubeAyrintisi a(QStringLiteral("S1"), false);
    // The figures are laid out by width; at 900 pixels the grid must reach five columns, and this
    // is checked below.
    a.resize(900, 1400);
    a.show();
    // The branch detail and the names of the positions come from two separate rpcs, so both have
    // to be in before the checks on staff begin.
    QTRY_VERIFY(a.ayrinti() && !a.yerAdlari().isEmpty());
    QVERIFY(a.yonetiliyor());
    // The names are keyed by the employee id as text. Position 1 is held by 101; position 2 has no
    // holder and gives no entry, so employee 102 later shows "görev yeri yok".
    QCOMPARE(a.yerAdlari().value(QStringLiteral("101")), QStringLiteral("Müdür"));
    // 99.5 is rounded up to 100.
    QCOMPARE(etiket(a.findChild<QWidget *>(QStringLiteral("rakam:net")), QStringLiteral("deger"))->text(),
             QStringLiteral("100 ₺"));
    // The figure comes from "ozet", where "calisan" is absent, and not from counting the list of
    // employees, which has two.
    QCOMPARE(etiket(a.findChild<QWidget *>(QStringLiteral("rakam:calisan")), QStringLiteral("deger"))->text(),
             QStringLiteral("0"));
    QTRY_COMPARE(a.findChild<SutunluIzgara *>(QStringLiteral("rakamlar"))->sutun(), 5);
    auto *ana = a.findChild<QWidget *>(QStringLiteral("cihaz:c-ana"));
    QCOMPARE(etiket(ana, QStringLiteral("durum"))->text(), QStringLiteral("Ana cihaz"));
    // The main device is shown without controls, even in a branch that is managed from here.
    QVERIFY(!ana->findChild<QWidget *>(QStringLiteral("denetimler")));
    auto *yeni = a.findChild<QWidget *>(QStringLiteral("cihaz:c-yeni"));
    // A device without a name goes by its device id.
    QCOMPARE(etiket(yeni, QStringLiteral("ad"))->text(), QStringLiteral("c-yeni"));
    QCOMPARE(etiket(yeni, QStringLiteral("kasa"))->text(), QStringLiteral("· Kasa 12"));
    QCOMPARE(yeni->findChild<QComboBox *>(QStringLiteral("kasaSecimi"))->currentText(),
             QStringLiteral("yok"));
    QVERIFY(yeni->findChild<QPushButton *>(QStringLiteral("onayla")));
    auto *tab = a.findChild<QWidget *>(QStringLiteral("cihaz:c-tab"));
    QCOMPARE(etiket(tab, QStringLiteral("durum"))->text(),
             QStringLiteral("Onaylı · ayarlanmadı (boş ekranda bekliyor)"));
    // Screen codes are turned into symbol and name through "ekranlar"; the code "x" is not in that
    // list and is shown as it came.
    QCOMPARE(etiket(tab, QStringLiteral("ekranlar"))->text(), QStringLiteral("🍽 Masalar, x"));
    // A register number of 0 means none, so there is no register label at all, unlike "Kasa 12"
    // above.
    QVERIFY(!etiket(tab, QStringLiteral("kasa")));
    QVERIFY(tab->findChild<QPushButton *>(QStringLiteral("ac")));
    // The screens panel: ticking a kind sends the list with it.
    tikla(tab->findChild<QPushButton *>(QStringLiteral("ekranTuru")));
    QCOMPARE(a.acikCihaz(), std::optional<QString>(QStringLiteral("c-tab")));
    // The device is looked up again after its panel opened, as the earlier pointer may belong to a
    // card that was replaced.
    tab = a.findChild<QWidget *>(QStringLiteral("cihaz:c-tab"));
    QVERIFY(tab->findChild<QWidget *>(QStringLiteral("ekran:masa"))->property("kendiSecimi").toBool());
    // Staff: the position name, the candidate extra duties.
    auto *ayse = a.findChild<QWidget *>(QStringLiteral("calisan:101"));
    QCOMPARE(etiket(ayse, QStringLiteral("yer"))->text(), QStringLiteral("Müdür"));
    QStringList adaylar;
    for (auto *b : ayse->findChild<QWidget *>(QStringLiteral("ekGorevler"))->findChildren<QPushButton *>())
      adaylar << b->text();
    // The offer joins the duties of all groups in order, Garson, Kasiyer, Kasiyer, Komi, and
    // leaves out the employee's main duty Garson. Kasiyer stands in both groups and is not merged.
    QCOMPARE(adaylar, (QStringList{"Kasiyer", "Kasiyer", "Komi"}));
    QCOMPARE(etiket(a.findChild<QWidget *>(QStringLiteral("calisan:102")), QStringLiteral("yer"))->text(),
             QStringLiteral("görev yeri yok"));
    // An extra duty: the list sent keeps a given duty that is not offered.
    bekle(a._calisanGorev(
        merkez_arka::subeCalisaniOku(j(R"({"id":101,"gorev":"Garson","ekGorevler":["Eski"]})")),
        QStringLiteral("Komi")));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_calisan_gorev"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","id":101,"gorev":"Garson","ek":["Eski","Komi"]})"));
    // The answer to the duty call holds no devices, so the detail is read again before the waiting
    // device is looked for.
    bekle(a._oku());
    // Approving the waiting device; the answer replaces the detail.
    tikla(a.findChild<QWidget *>(QStringLiteral("cihaz:c-yeni"))
              ->findChild<QPushButton *>(QStringLiteral("onayla")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_sube_cihaz")).size(), 1u);
    // The device is named by both user id and device id, and an action without a value sends an
    // explicit null for "deger".
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_sube_cihaz"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","uid":"u2","cihaz":"c-yeni","islem":"onayla","deger":null})"));
    // The answer to the approval has an empty device list. Seeing the empty text proves that the
    // detail was taken from that answer, with no further read.
    QTRY_VERIFY(metinler(&a).contains("Cihaz yok."));
    // Deleting asks first, by the device id when it has no name.
    bekle(a._oku());
    QString soru;
    auto hayir = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    bekle(a.cihazSil(merkez_arka::subeCihaziOku(j(R"({"cihaz":"c-yeni","uid":"u2"})"))));
    QVERIFY(soru.contains("c-yeni silinsin mi? Oturumu kapanır, yeniden girişte onay ister."));
    // Still the one call from the approval: answering "vazgec" must send nothing to the server.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_sube_cihaz")).size(), 1u);
    auto evet = onayla();
    bekle(a.cihazSil(merkez_arka::subeCihaziOku(j(R"({"cihaz":"c-yeni","uid":"u2"})"))));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_sube_cihaz"))[1]["govde"]["islem"], Json("sil"));
    // A refused action keeps the detail and shows the text.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"merkez_sube_cihaz","hata":{"message":"CIHAZ: Yetkiniz yok"}})"));
    // The deletion was answered with an empty device list as well, so the devices are brought back
    // first; otherwise the check that c-tab stays would have nothing to find.
    bekle(a._oku());
    bekle(a.cihazIslemi(merkez_arka::subeCihaziOku(j(R"({"cihaz":"c-tab","uid":"u3"})")),
                        QStringLiteral("ac"), Json()));
    // A refusal does not escape from cihazIslemi(); it ends normally and leaves the text in
    // hata(), without the "CIHAZ: " head.
    QCOMPARE(a.hata(), QStringLiteral("Yetkiniz yok"));
    QVERIFY(a.findChild<QWidget *>(QStringLiteral("cihaz:c-tab")));
    // The employee card.
    tikla(a.findChild<QWidget *>(QStringLiteral("calisan:101"))
              ->findChild<QWidget *>(QStringLiteral("baslik")));
    QTRY_VERIFY(a.findChild<CalisanKarti *>());
    auto *kart = a.findChild<CalisanKarti *>();
    QCOMPARE(kart->objectName(), QStringLiteral("kart101"));
    // The employee and the monthly report are read by separate calls and may arrive in either
    // order, so the test waits for both.
    QTRY_VERIFY(kart->calisan() && kart->rapor());
    QVERIFY(bekleYanitlar());
    QCOMPARE(etiket(kart->findChild<QWidget *>(QStringLiteral("yer")), QStringLiteral("deger"))->text(),
             QStringLiteral("Müdür"));
    QCOMPARE(etiket(kart->findChild<QWidget *>(QStringLiteral("calisma")), QStringLiteral("deger"))->text(),
             QStringLiteral("Sigortalı · 2024-03-01"));
    // Days are shortened and keep the order of the week. Tuesday holds the text "izin" instead of
    // a map with hours and is left out.
    QCOMPARE(etiket(kart, QStringLiteral("program"))->text(),
             QStringLiteral("Pzt 09:00–18:00 · Paz 10:00–16:00"));
    // 135 minutes become 2 hours 15, the 60 extra minutes become "1 sa 0 dk", and 1500.5 is
    // rounded to 1.501. startsWith leaves room for text after these figures.
    QVERIFY(
        etiket(kart, QStringLiteral("ay"))
            ->text()
            .startsWith(QStringLiteral(
                "7 mesai · 2 sa 15 dk · geç kalma 1 kez (12 dk) · ek mesai 1 sa 0 dk · hakediş 1.501 ₺")));
    const auto mesailer = kart->findChildren<QLabel *>(QStringLiteral("mesai"));
    // The report has seven shifts and the card shows five of them, beginning with the last one
    // sent. That one has no "bitis", so it is marked as open, and its "dk" is the text "135",
    // which must still read as a number.
    QCOMPARE(mesailer.size(), 5);
    QVERIFY(mesailer[0]->text().endsWith(QStringLiteral(" (açık) · 2 sa 15 dk · 12 dk geç")));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("calisan_raporu"))[0]["govde"]["f"]),
             QStringLiteral("\"S1\""));
    bekle(kart->_mudurAta());
    QVERIFY(kart->mesaj().startsWith(QStringLiteral("Ayşe Kaya kişisine \"müdür / şube sorumlusu")));
    // The phone number comes from the employee record of calisanlarim; the branch detail has none.
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("mudur_ata"))[0]["govde"]),
             QStringLiteral(R"({"f":"S1","tel":"05321112233"})"));
  }

  // The employee card's first read: a failure shows its text with "Yeniden
  // dene", which brings the card.
  void calisanKartiOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void calisanKartiOkumaHatasi() {
    // The month's report may take a dropped connection too; the rest go with
    // the scenario read anew.
    ortam_.okumaHatasiKur("calisanlarim", 10);
    CalisanKarti kart(QStringLiteral("S1"), Json(101), QStringLiteral("Müdür"), false);
    kart.show();
    // This local name hides the durum() function that builds the state, which the test does not
    // use. The display is looked up on each call, as the retry may replace it.
    auto durum = [&] { return kart.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    // The wording depends on the kind of failure in the data row, so it is enough that there is
    // some text.
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(bekleYanitlar());
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(kart.calisan(), 30000);
    QCOMPARE(etiket(kart.findChild<QWidget *>(QStringLiteral("no")), QStringLiteral("deger"))->text(),
             QStringLiteral("7"));
    QVERIFY(bekleYanitlar());
  }

  // An answer without the employee (gone since the branch was read, or a
  // list that does not read) says so, never "Yükleniyor…".
  void calisanKartiCalisanYok_data() {
    // The first two rows are proper answers without employee 101, the other two have the wrong
    // shape. In the last one 101 is in the answer, but in a bare list where the employees are not
    // looked for.
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("baska calisan") << QByteArray(R"({"calisanlar": [{"id": 102, "adSoyad": "Mehmet"}]})");
    QTest::newRow("bos liste") << QByteArray(R"({"calisanlar": []})");
    QTest::newRow("liste degil") << QByteArray(R"({"calisanlar": "yok"})");
    QTest::newRow("nesne degil") << QByteArray(R"([{"id": 101}])");
  }
  void calisanKartiCalisanYok() {
    QFETCH(QByteArray, cevap);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "calisanlarim"}, {"cevap", j(cevap.constData())}});
    CalisanKarti kart(QStringLiteral("S1"), Json(101), std::nullopt, false);
    kart.show();
    auto durum = [&] { return kart.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    // All four answers end in the Bos display and not in Hata. Nothing failed to load, so hata()
    // has to stay empty as well.
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Bos, 30000);
    QCOMPARE(durum()->metin(), QStringLiteral("Çalışan bulunamadı."));
    QVERIFY(!kart.calisan());
    QVERIFY(kart.hata().isEmpty());
    QVERIFY(bekleYanitlar());
  }

  // A detail that is no map: the first read says so with "Yeniden dene",
  // which brings the detail; an action answered so keeps the detail shown
  // and says so.
  void bozukAyrinti_data() {
    QTest::addColumn<QByteArray>("cevap");
    QTest::newRow("liste") << QByteArray(R"([{"yonetir": true}])");
    QTest::newRow("metin") << QByteArray(R"("tamam")");
    QTest::newRow("bos") << QByteArray("null");
  }
  void bozukAyrinti() {
    QFETCH(QByteArray, cevap);
    const QString metin = QStringLiteral("Şube bilgisi okunamadı; yeniden deneyin.");
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "merkez_sube_ayrintisi"}, {"cevap", j(cevap.constData())}});
    SubeAyrintisi a(QStringLiteral("S1"), false);
    a.show();
    auto durum = [&] { return a.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 30000);
    QCOMPARE(durum()->metin(), metin);
    // Nothing of the bad answer may be kept: the detail stays unset until the retry brings a
    // proper one.
    QVERIFY(!a.ayrinti());
    QVERIFY(bekleYanitlar());
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(a.ayrinti(), 30000);
    QVERIFY(a.findChild<QWidget *>(QStringLiteral("cihaz:c-tab")));
    // The answer to a device action replaces the detail, so it has to pass the same shape check as
    // a read. A bad one gives the same text, and the device c-tab stays on the screen.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "merkez_sube_cihaz"}, {"cevap", j(cevap.constData())}});
    bekle(a.cihazIslemi(merkez_arka::subeCihaziOku(j(R"({"cihaz":"c-tab","uid":"u3"})")),
                        QStringLiteral("ac"), Json()));
    QCOMPARE(a.hata(), metin);
    QVERIFY(a.findChild<QWidget *>(QStringLiteral("cihaz:c-tab")));
    QVERIFY(bekleYanitlar());
  }

  // A branch with an owner of its own shows no controls.
  void disSahipli() {
    // The scenario answers "yonetir": true for this branch too, so it is the second argument, the
    // owner of its own, that must switch management off. The controls, the extra duties, the staff
    // plan and the user list then all have to be absent.
    SubeAyrintisi a(QStringLiteral("B1"), true);
    QTRY_VERIFY(a.ayrinti());
    QVERIFY(!a.yonetiliyor());
    QVERIFY(!a.findChild<QWidget *>(QStringLiteral("denetimler")));
    QVERIFY(!a.findChild<QWidget *>(QStringLiteral("ekGorevler")));
    QVERIFY(!a.findChild<Kadro *>());
    QVERIFY(!a.findChild<QWidget *>(QStringLiteral("IsletmeKullanicilari")));
  }

  void metinKurallari() {
    using namespace merkez_subeler;
    QCOMPARE(_sure(135), QStringLiteral("2 sa 15 dk"));
    // Pins the result for negative minutes: the hours are cut towards zero and the minutes wrap
    // into 0 to 59, so -5 gives 0 and 55.
    QCOMPARE(_sure(-5), QStringLiteral("0 sa 55 dk"));
    // Turkey is three hours ahead of UTC, so 22:30 on 31 May is already 01:30 on 1 June there. The
    // next case, 20:59, is 23:59 on 31 May, the last minute of the old month.
    QCOMPARE(turkiyeAyi(QDateTime(QDate(2026, 5, 31), QTime(22, 30), Qt::UTC)), QStringLiteral("2026-06"));
    QCOMPARE(turkiyeAyi(QDateTime(QDate(2026, 5, 31), QTime(20, 59), Qt::UTC)), QStringLiteral("2026-05"));
    // A "turler" that is not a list ("C") is skipped, the number 3 becomes text, and the repeated
    // "A" is kept.
    QCOMPARE(merkez_arka::gorevAdlari(
                 j(R"({"x":{"turler":["A","B"]},"y":{"turler":"C"},"z":{"turler":["A",3]}})")),
             (QStringList{"A", "B", "A", "3"}));
    QCOMPARE(programYazisi(merkez_arka::programOku(
                 j(R"({"Cuma":{"bas":"1","bit":"2"},"Cumartesi":{"bas":"3","bit":"4"}})"))),
             QStringLiteral("Cum 1–2 · Cmt 3–4"));
    // A null program is read without an error and gives the text for no program.
    QCOMPARE(programYazisi(merkez_arka::programOku(Json())), QStringLiteral("Program yok"));
    // Without "ayarlanmadi" an approved device counts as working; compare c-tab in subeAyrintisi,
    // where the flag changes the second half of the text.
    QCOMPARE(_durumYazisi(merkez_arka::subeCihaziOku(j(R"({"durum":"onayli"})"))),
             QStringLiteral("Onaylı · çalışıyor"));
  }
};

// Generates main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in this .cpp file and not in a header.
QTEST_MAIN(TstMerkezSayfasi)
#include "tst_merkez_sayfasi.moc"
