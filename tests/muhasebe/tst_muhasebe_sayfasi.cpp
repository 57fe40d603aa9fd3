// The accounting page against the stand-in, tried as an owner would: open
// "Muhasebe", pick periods and export; add an expense with a typed VAT to a
// firm and delete it; add, pay and remove a firm; hand two receipts to the
// assistant; read the VAT estimate and save its rate; go back a day in
// "Gün sonu" and export it; a second user sees the branch choice of their
// own businesses. Beside them the faults the page guards against: an older
// read's answer, an export after a failed read, a write while one runs.
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "diyalog.h"
#include "muhasebe/gun_sonu.h"
#include "muhasebe/muhasebe_ortak.h"
#include "muhasebe/muhasebe_ozet.h"
#include "muhasebe/muhasebe_sayfasi.h"
#include "muhasebe/muhasebe_sekmeleri.h"
#include "muhasebe/satis_isi_haritasi.h"
#include "muhasebe/stok_muhasebe_ek.h"
#include "okuma_bekle.h"
#include "ortak/ogeler/isletme_ekleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/rol.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"

using namespace destek;

namespace {

// 1000 income less 300 expenses and 200 staff cost gives the 500,00 ₺ profit that ozetSekmesi
// expects. The firms' balances are 1234.5 and 100 - 150 = -50, so the total debt in firmaYolu is
// 1.184,50 ₺. One daily amount is a string, "5.5", among numbers. Changing a figure here moves
// expectations in several tests.
const char *muhasebeOzetiMetni = R"({
  "gelir": {"toplam": 1000, "adet": 12, "paket": 600, "masa": 400,
            "gunler": [{"gun": "2026-03-02", "paket": 10, "masa": "5.5"}],
            "odemeTurleri": [{"tur": "Nakit", "tutar": 1000, "adet": 12}]},
  "giderToplam": 300, "personelToplam": 200, "odenenToplam": 50, "kdvToplam": 0,
  "giderler": [{"id": 55, "kategori": "Kira", "tarih": "2026-03-01", "tutar": 300}],
  "cariler": [{"id": 7, "ad": "Kasap", "tur": "tedarikci", "vergiNo": "123", "donemGider": 0, "borc": 1234.5,
               "odenen": 0, "hareketler": [{"tarih": "2026-03-01", "tur": "gider", "kategori": "Et", "tutar": 1234.5},
                                          {"tarih": "2026-03-02", "tur": "iade", "tutar": 10}]},
              {"id": 8, "ad": "Muhasebeci", "tur": "hizmet", "borc": 100, "odenen": 150, "hareketler": []}],
  "duzeltmeler": [{"aitAy": "2026-02", "eklenenAy": "2026-03", "gelir": 120, "gider": -35.5, "personel": 0,
                   "zaman": 1772000000000}]})";

// The default answers, keyed by procedure name. A test that needs another answer sets it with
// cevapAyarla before the read that should receive it. The heat map holds the cell for day 5, hour
// 14 twice on purpose, and the second VAT document has no "kdv", to cover duplicates and missing
// values.
Json muhasebeSenaryosu() {
  Json s =
      j(R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}},
                                  {"id": "u-2", "email": "ikinci@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": true}},
      "bolumlerim": {"cevap": [{"bolum": "stok", "ad": "Stok", "acik": true, "kanalAcik": true},
                               {"bolum": "muhasebe", "ad": "Muhasebe", "acik": true, "kanalAcik": true}]},
      "urun_maliyetleri": {"cevap": [{"ad": "Çay", "fiyat": 20, "maliyet": 5, "kar": 15, "oran": 75},
                                     {"ad": "Tost", "fiyat": 50, "maliyet": 56.25, "kar": -6.25, "oran": -12.5}]},
      "satis_isi_haritasi": {"cevap": {"baslangic": "2026-02-16",
                                       "hucreler": [{"g": 1, "s": 2, "adet": 3, "tutar": 90},
                                                    {"g": 5, "s": 14, "adet": 10, "tutar": 400},
                                                    {"g": 5, "s": 14, "adet": 1, "tutar": 1}]}},
      "isletme_profillerim": {"cevap": [{"kod": "F1"}, {"kod": "F2"}, {"kod": "F3"}]},
      "merkez_durumum": {"cevap": {"acik": false}},
      "gun_sonu_raporu": {"cevap": {"gun": "2026-03-15", "brut": 1234.5, "net": 1234.5, "adet": 20,
                                    "subeler": [1], "kuryeler": [{"tel": "5551112233", "adet": 2, "tutar": 80,
                                    "nakit": 40}]}},
      "vergi_ozeti": {"cevap": {"satis": {"toplam": 1200, "kdv": 200, "adet": 12}, "gelen": {"toplam": 118,
                                "kdv": 18, "adet": 1}, "odenecek": 182, "oran": 20,
                                "belgeler": [{"tarih": "2026-03-01", "tutar": 118, "kdv": 18},
                                             {"tarih": "2026-03-02", "tutar": 50}]}},
      "muhasebe_kaydi": {"cevap": null}, "muhasebe_kaydi_sil": {"cevap": null},
      "cari_kaydet": {"cevap": null}, "cari_sil": {"cevap": null}, "muhasebe_ayari": {"cevap": null}},
    "fonksiyonlar": {"yz-asistan": {"cevap": {"oneriler": [{"tutar": 10}]}}}})");
  // Parsed from the same text that eskiOkumaDusurulur and giderYolu start from, so their changed
  // summaries differ from this one in a single known place.
  s["rpc"]["muhasebe_ozeti"] = Json{{"cevap", j(muhasebeOzetiMetni)}};
  return s;
}

// Opens the page for F1 and owns it until the test's scope ends. The arrow reaches the page's own
// methods, while the dot reaches the typed govde<T>() below.
struct MuhasebeAcik {
  std::unique_ptr<QWidget> w;
  // The page is shown but its reads are not waited for, so a test can check the state before the
  // first answer. Faults and answers meant for the first read must be set before this runs.
  MuhasebeAcik() {
    Isletme i(QStringLiteral("F1"), QStringLiteral("Kafe"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::muhasebe, i));
    w->resize(1300, 900);
    w->show();
  }
  MuhasebeSayfasi *operator->() const { return qobject_cast<MuhasebeSayfasi *>(w.get()); }
  template <class T>
  T *govde() const {
    // The arrow is needed here: it calls the page's govde(), not this template again. The cast
    // gives null when the shown tab is of another type, which tests use both to check which tab is
    // open and to wait for one.
    return qobject_cast<T *>((*this)->govde());
  }
};

// Turns the body of request i into text. Comparing whole text also fixes the key order, the
// explicit nulls and the number form, such as 250.0 for a typed 250.
QString muhasebeGovde(const Json &c, size_t i) { return yazi(c.at(i)["govde"]); }

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test and each data row. The environment is shared by them, so what a test changes in it has to
// be undone there.
class TstMuhasebeSayfasi : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The failure of the current okumaHatasiSatirlari row for the next read of
  // `yordam` only: the screen's other reads go through.
  void ilkOkumaBozuk(const char *yordam) {
    // The column comes from okumaHatasiSatirlari, so this helper can be called only from a test
    // whose _data function adds those rows.
    QFETCH(bool, kopma);
    // The two ways a read can fail: the connection breaks, or the server answers with an error.
    // Both are limited to one occurrence and to the named procedure.
    if (kopma)
      ortam.arka().aksaklik(Json{{"kopar", true}, {"adet", 1}, {"icerir", std::string("rpc/") + yordam}});
    else
      ortam.okumaHatasiKur(yordam, 1);
  }

 private Q_SLOTS:
  // Runs once for the class. The scenario and the first user set here are what the later tests
  // start from.
  void initTestCase() { ortam.kur(muhasebeSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    // The clock is fixed because the expected request bodies contain dates: with 15 March 2026 as
    // today, this month is 2026-03-01 to 2026-03-15 and last month is the whole of February.
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 3, 15), QTime(10, 0)); });
    // The tab request lives outside the page, so one left by an earlier test would open the next
    // page on the wrong tab.
    muhasebe::muhasebeSekmesi().ayarla(std::nullopt);
    // The business profiles are kept outside the widgets too. Forgetting them here makes the call
    // count in ikinciKullanici start from nothing.
    stok_ortak::isletmeProfilleriniUnut();
  }
  void cleanup() {
    // The clock is global to the program, and gunSonu even replaces it midway, so the fixed
    // function is removed here, also after a failed test.
    muhasebe::saatAyarla({});
    ortam.bitir();
  }

  // Open, read, "Geçen ay", a start date, the export of what is held.
  void donemVeDisaAktarim() {
    MuhasebeAcik s;
    QCOMPARE(s.w->objectName(), QStringLiteral("muhasebeF1"));
    // Checked before the event loop has run: with no summary held there is nothing to export.
    QVERIFY(!s->excelDugmesi()->isEnabled());
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    // The current month ends today, not on the 31st.
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_ozeti")), 0),
             QStringLiteral(R"({"f":"F1","ilk":"2026-03-01","son":"2026-03-15"})"));
    QVERIFY(s->excelDugmesi()->isEnabled());
    QCOMPARE(s->tarihDugmesi(true)->text(), QStringLiteral("01.03.2026"));
    // The late corrections and their line.
    QVERIFY(s->bildirimMetinleri().contains(
        QStringLiteral("Şubat 2026 → Mart 2026: gelir +120,00 ₺ · gider -35,50 ₺")));
    QVERIFY(bekleYanitlar());

    s->donemDugmesi(QStringLiteral("gecen-ay"))->click();
    // A period button drops the held summary at once, before any answer, so the old month's
    // figures can't be exported under the new period.
    QVERIFY(!s->ozet());
    QVERIFY(!s->excelDugmesi()->isEnabled());
    QCOMPARE(s->govde()->objectName(), QStringLiteral("yukleniyor"));
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    // A past month runs to its last day, here the 28th.
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_ozeti")), 1),
             QStringLiteral(R"({"f":"F1","ilk":"2026-02-01","son":"2026-02-28"})"));

    // The handler is set up before the click, since the click is what opens the dialog.
    auto sec = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 2, 10));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    s->tarihDugmesi(true)->click();
    // The third read follows the opening read and the one for last month. The new start is 10
    // February, and the end stays at the 28th, as the exported name shows.
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("muhasebe_ozeti")).size() == 3; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(s->ilk(), QStringLiteral("2026-02-10"));

    QTemporaryDir dizin;
    QString onerilen;
    auto kaydet = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      // The proposed name has to be read before yolSec puts the temporary path in its place.
      onerilen = f->findChild<QLineEdit *>()->text();
      yolSec(f, dizin.filePath(QStringLiteral("d.csv")));
      d->accept();
    });
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->excelDugmesi()->click();
    // The file is written after the dialog is accepted, so the handler having run is not enough to
    // go on.
    QVERIFY(bekleKosul(
        [&] { return kaydet->yapildi() && QFile::exists(dizin.filePath(QStringLiteral("d.csv"))); }));
    QCOMPARE(onerilen, QStringLiteral("muhasebe-2026-02-10-2026-02-28.csv"));
    QFile f(dizin.filePath(QStringLiteral("d.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The export begins with the UTF-8 byte order mark, by which spreadsheet programs recognise
    // the encoding. Fields are parted by semicolons and lines end in CRLF. The heading joins the
    // dates with an en dash, the file name with a hyphen.
    QVERIFY(
        f.readAll().startsWith("\xEF\xBB\xBF"
                               "Kafe muhasebe özeti;2026-02-10 – 2026-02-28\r\n"));
  }

  // After a date pick whose read fails, the export still names the period
  // of the summary it writes.
  void basarisizOkumadanSonraDisaAktarim() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    QVERIFY(bekleYanitlar());
    // Set only after the first read is done, so the page already holds the March summary when the
    // next read fails.
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "muhasebe_ozeti", "hata": {"message": "MUHASEBE: Olmadı"}})"));
    auto sec = diyalogda(QStringLiteral("tarihSec"), [](QDialog *d) {
      d->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2026, 1, 5));
      d->findChild<QPushButton *>(QStringLiteral("tamam"))->click();
    });
    s->tarihDugmesi(true)->click();
    QVERIFY(bekleKosul([&] { return !s->hata().isEmpty(); }));
    // The "MUHASEBE: " prefix of the server's message is not shown to the user.
    QCOMPARE(s->hata(), QStringLiteral("Olmadı"));
    // The page's start date has moved to January although no January figures came. The held
    // summary is still March's, and the export must take its dates from that summary, not from
    // ilk().
    QCOMPARE(s->ilk(), QStringLiteral("2026-01-05"));
    QVERIFY(s->excelDugmesi()->isEnabled());
    QString onerilen;
    auto vazgec = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      onerilen = d->findChild<QLineEdit *>()->text();
      // Rejecting is enough here, as only the proposed name is checked.
      d->reject();
    });
    s->excelDugmesi()->click();
    QVERIFY(bekleKosul([&] { return vazgec->yapildi(); }));
    QCOMPARE(onerilen, QStringLiteral("muhasebe-2026-03-01-2026-03-15.csv"));
  }

  // A slow answer for an older period arrives last and is dropped.
  void eskiOkumaDusurulur() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    QVERIFY(bekleYanitlar());
    Json eski = j(muhasebeOzetiMetni);
    // Marks the late answer: if it were accepted, the last check would find 1 in place of 300.
    eski["giderToplam"] = 1;
    Json tanim =
        Json{{"tur", "rpc"}, {"ad", "muhasebe_ozeti"}, {"arguman", {{"ilk", "2026-02-01"}}}, {"cevap", eski}};
    // The argument limits this answer to reads that start on 2026-02-01, so the March reads still
    // get the usual summary.
    ortam.arka().cevapAyarla(tanim);
    // The delay matches on the date in the request, so it holds back the February read while the
    // March read sent after it is answered first.
    ortam.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1, "icerir": "2026-02-01"})"));
    s->donemDugmesi(QStringLiteral("gecen-ay"))->click();
    s->donemDugmesi(QStringLiteral("bu-ay"))->click();
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("muhasebe_ozeti")).size() == 3; }));
    // This wait lets the delayed February answer arrive. Without it the checks below could pass
    // before the page had a chance to drop it.
    QVERIFY(bekleYanitlar());
    QCOMPARE(s->ilk(), QStringLiteral("2026-03-01"));
    QVERIFY(s->ozet());
    QCOMPARE(json::tamSayi(s->ozet()->giderToplam), 300);
  }

  // The summary tab's cards, courier box, product rates and heat map.
  void ozetSekmesi() {
    // The business's sections are read before the page opens, so they are known when the summary
    // tab is built.
    bekle(isletme_ekleri::bolumleriYenile(QStringLiteral("F1")));
    MuhasebeAcik s;
    // The summary and the product costs come from separate reads, so both are waited for.
    QVERIFY(bekleKosul([&] { return s->ozet().has_value() && s->maliyetler().size() == 2; }));
    QVERIFY(bekleYanitlar());
    auto *g = s->govde();
    QCOMPARE(g->objectName(), QStringLiteral("ozetGovdesi"));
    auto *kar = g->findChild<QWidget *>(QStringLiteral("Kâr / zarar"));
    QVERIFY(kar);
    // 1000 - 300 - 200 = 500. The 50 in "odenenToplam" is not taken off.
    QCOMPARE(kar->findChild<QLabel *>(QStringLiteral("tutar"))->text(), QStringLiteral("500,00 ₺"));
    const auto urunler = g->findChildren<QWidget *>(QStringLiteral("urun"));
    QCOMPARE(urunler.size(), 2);
    QStringList ilk;
    for (auto *l : urunler[0]->findChildren<QLabel *>()) ilk << l->text();
    // Tost comes first although the answer lists it second: the product with the worse rate leads.
    // It sells at 50 and costs 56.25, so it loses 6.25, which is 12.5 percent of its price. The
    // word says it is a loss, so the number has no minus sign.
    QCOMPARE(ilk.last(), QStringLiteral("zararına 12,5"));
    auto *harita = g->findChild<SatisIsiHaritasi *>();
    QVERIFY(harita);
    QVERIFY(bekleKosul([&] { return harita->veri().has_value(); }));
    // The first column is the earliest hour with a sale, 2, and the columns run on to 23.
    QCOMPARE(harita->sutunlar().first(), 2);
    QCOMPARE(harita->sutunlar().last(), 23);
    const auto uc = harita->hucre(1, 2);
    // Three sales against the busiest cell's ten give 0.384, compared with a tolerance because it
    // is a floating-point result. This cell is pale enough to keep dark text, while the busiest
    // one below needs light text.
    QVERIFY(qAbs(uc->opaklik - 0.384) < 1e-9);
    QVERIFY(!uc->acikYazi);
    // The answer has this cell twice, with 10 sales and with 1. The first one counts, and they are
    // not added up to 11.
    QCOMPARE(harita->hucre(5, 14)->metin, QStringLiteral("10"));
    QVERIFY(harita->hucre(5, 14)->acikYazi);
    harita->olcuSec(QStringLiteral("tutar"));
    // Measured by amount, the cell shows no text and the figure moves to the tooltip. The columns
    // stay as they were.
    QCOMPARE(harita->hucre(5, 14)->metin, QString());
    QCOMPARE(harita->hucre(5, 14)->ipucu, QStringLiteral("Cum 14:00 · 400,00 ₺"));
    QCOMPARE(harita->sutunlar().first(), 2);
  }

  void kartlar_data() {
    QTest::addColumn<QString>("ozet");
    QTest::addColumn<QString>("kar");
    QTest::addColumn<int>("renk");
    QTest::addColumn<QString>("gelirAlt");
    // An empty object is a valid summary: missing fields count as zero and no profit is shown as
    // success, not as a loss.
    QTest::newRow("gelir yok") << "{}"
                               << "0,00 ₺" << int(ogeler::Rol::basari)
                               << "0 satış · paket 0,00 ₺ · masa 0,00 ₺";
    // The boundary of the colour: a result of exactly zero still has the success role.
    QTest::newRow("bas basa") << R"({"gelir": {"toplam": 1000}, "giderToplam": 1000, "personelToplam": 0})"
                              << "0,00 ₺" << int(ogeler::Rol::basari)
                              << "0 satış · paket 0,00 ₺ · masa 0,00 ₺";
    // 999.99 - 1000 = -0.01, the smallest loss, turns the card to the error role. The sale count
    // is read from the string "3", the missing staff total counts as zero, and the till part
    // appears because "kasa" has a value.
    QTest::newRow("zarar") << R"({"gelir": {"toplam": 999.99, "adet": "3", "kasa": 5}, "giderToplam": 1000})"
                           << "-0,01 ₺" << int(ogeler::Rol::hata)
                           << "3 satış · paket 0,00 ₺ · masa 0,00 ₺ · kasa 5,00 ₺";
  }
  void kartlar() {
    QFETCH(QString, ozet);
    QFETCH(QString, kar);
    QFETCH(int, renk);
    QFETCH(QString, gelirAlt);
    const muhasebe_arka::MuhasebeOzeti o = muhasebe_arka::muhasebeOzeti(Json::parse(ozet.toStdString()));
    QCOMPARE(int(muhasebe::karRengi(o)), renk);
    QCOMPARE(muhasebe::gelirAltMetni(o), gelirAlt);
    // The body is built directly, without the page and with no product costs, so the card depends
    // only on the row's summary.
    std::unique_ptr<QWidget> w(muhasebe::ozetGovdesi(o, {}, QStringLiteral("F1"), nullptr));
    QCOMPARE(w->findChild<QWidget *>(QStringLiteral("Kâr / zarar"))
                 ->findChild<QLabel *>(QStringLiteral("tutar"))
                 ->text(),
             kar);
    // With no courier payments and no products, their boxes are left out rather than shown empty.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("kuryeOdemeleri")));
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("karlilik")));
    QVERIFY(bekleYanitlar());
  }

  // A failed first read of the summary shows its failure with "Yeniden
  // dene" in place of the tab, not "Yükleniyor…" under an error line; the
  // retry brings the tab.
  void ozetOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ozetOkumaHatasi() {
    // Set before the page is opened, because opening it starts the read that has to fail.
    ilkOkumaBozuk("muhasebe_ozeti");
    MuhasebeAcik s;
    OkumaDurumu *d = basarisizOkuma(s.w.get());
    QVERIFY(d);
    // The failure widget is the tab's body itself, not something laid over it.
    QVERIFY(s->govde() == d);
    QVERIFY(!s->ozet());
    QCOMPARE(d->metin(), s->hata());
    ortam.sifirla();
    // Looked up again instead of reusing the earlier pointer. The failure has to stay on screen
    // until its button is pressed.
    QVERIFY((d = basarisizOkuma(s.w.get())));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    QCOMPARE(s->govde()->objectName(), QStringLiteral("ozetGovdesi"));
    QVERIFY(s->hata().isEmpty());
    QVERIFY(bekleYanitlar());
  }

  // An expense with a typed VAT to a firm; the button is off while it runs;
  // a new summary after the write rebuilds the tab; then it is deleted.
  void giderYolu() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->sekmeDugmesi(QStringLiteral("gider"))->click();
    auto *g = s.govde<muhasebe::Gider>();
    QVERIFY(g);
    g->alan(QStringLiteral("tutar"))->setText(QStringLiteral("250"));
    g->alan(QStringLiteral("kdv"))->setText(QStringLiteral("18,5"));
    g->alan(QStringLiteral("kategori"))->setText(QStringLiteral("kira"));
    // The first firm, Kasap, is at index 1, as "cari":7 in the request below confirms.
    g->firmaSecimi()->setCurrentIndex(1);
    QVERIFY(bekleYanitlar());
    Json yeni = j(muhasebeOzetiMetni);
    yeni["giderler"].push_back(
        j(R"({"id": 56, "kategori": "kira", "tarih": "2026-03-15", "tutar": 250, "kdv": 18.5,
                                     "cari": "Kasap"})"));
    // Set before the click, since the page reads the summary again as soon as the write succeeds.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "muhasebe_ozeti"}, {"cevap", yeni}});
    g->ekleDugmesi()->click();
    QVERIFY(!g->ekleDugmesi()->isEnabled());
    // sayac() goes up with each successful write here. The tab is rebuilt from the new summary, so
    // g must not be used after this point and g2 is fetched in its place.
    QVERIFY(bekleKosul([&] { return s->sayac() == 1 && s.govde<muhasebe::Gider>() != g; }));
    // The typed "18,5" is sent as the number 18.5, the date is today by the fixed clock, and the
    // empty note and document number go as null.
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_kaydi")), 0),
             QStringLiteral(R"({"f":"F1","id":null,"tur":"gider","kategori":"kira","tutar":250.0,)"
                            R"("tarih":"2026-03-15","notu":null,"cari":7,"belge_no":null,"kdv":18.5})"));
    QVERIFY(bekleKosul([&] {
      return s.govde<muhasebe::Gider>() && s.govde<muhasebe::Gider>()->satirMetinleri().size() == 2;
    }));
    auto *g2 = s.govde<muhasebe::Gider>();
    // The rebuilt form starts fresh: the amount is empty and the category is back to its default,
    // not the typed "kira".
    QCOMPARE(g2->alan(QStringLiteral("tutar"))->text(), QString());
    QCOMPARE(g2->kategori(), QStringLiteral("Kira"));
    QVERIFY(g2->satirMetinleri().at(1).contains(QStringLiteral("kira\nKasap")));
    QVERIFY(g2->satirMetinleri().at(1).contains(QStringLiteral("KDV 18,50 ₺")));
    QVERIFY(bekleYanitlar());
    auto evet = onayla();
    // The argument is the row's position, not the expense's id: row 1 is the new expense, and 56
    // is what must be sent.
    g2->silDugmesi(1)->click();
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("muhasebe_kaydi_sil")).size() == 1; }));
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_kaydi_sil")), 0),
             QStringLiteral(R"({"f":"F1","id":56})"));
    QVERIFY(bekleKosul([&] { return s->sayac() == 2; }));
    QVERIFY(bekleYanitlar());
  }

  // An empty amount does nothing; an empty VAT is sent as null; a failed
  // write keeps what was typed and shows the error.
  void giderHatasi() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->sekmeSec(QStringLiteral("gider"));
    auto *g = s.govde<muhasebe::Gider>();
    g->ekleDugmesi()->click();
    // Waits before looking, so that a request sent by mistake would have arrived and been counted.
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("muhasebe_kaydi")).empty());
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "muhasebe_kaydi", "hata": {"message": "MUHASEBE: Ay kapalı"}})"));
    g->alan(QStringLiteral("tutar"))->setText(QStringLiteral("12,5"));
    g->ekleDugmesi()->click();
    QVERIFY(bekleKosul([&] { return !s->hata().isEmpty(); }));
    QCOMPARE(s->hata(), QStringLiteral("Ay kapalı"));
    // After a failed write the tab must be the same object. A rebuilt one would have lost the
    // typed amount, and the user could not simply try again.
    QCOMPARE(s.govde<muhasebe::Gider>(), g);
    QCOMPARE(g->alan(QStringLiteral("tutar"))->text(), QStringLiteral("12,5"));
    QVERIFY(g->ekleDugmesi()->isEnabled());
    const Json c = ortam.cagrilar(QStringLiteral("muhasebe_kaydi"));
    // An empty VAT is sent as null rather than 0, so "not given" stays distinct from "no VAT".
    QVERIFY(c.at(0)["govde"]["kdv"].is_null());
    QCOMPARE(c.at(0)["govde"]["tutar"].get<double>(), 12.5);
  }

  // Add, pay and remove a firm; the movements and the total debt.
  void firmaYolu() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->sekmeDugmesi(QStringLiteral("firmalar"))->click();
    auto *f = s.govde<muhasebe::Firmalar>();
    QVERIFY(f);
    // 1234.5 + 100 - 150 = 1184.5: an overpaid firm lowers the total instead of counting as zero.
    QCOMPARE(f->toplamBorc(), QStringLiteral("1.184,50 ₺"));
    // Firm 8 has paid 50 more than it owes and is shown as plain text, while firm 7, with a debt,
    // is shown as a warning.
    QCOMPARE(ogeler::rolu(f->borcEtiketi(8)), QStringLiteral("metin"));
    QCOMPARE(ogeler::rolu(f->borcEtiketi(7)), QStringLiteral("uyari"));
    f->satirDugmesi(7, QStringLiteral("hareketler"))->click();
    // A purchase carries its category and a plus sign. The "iade" movement has no category and is
    // listed as a payment, with the typographic minus sign and not the hyphen.
    QCOMPARE(f->hareketMetinleri(), (QStringList{QStringLiteral("01.03.2026  Alım · Et  +1.234,50 ₺"),
                                                 QStringLiteral("02.03.2026  Ödeme  −10,00 ₺")}));
    f->satirDugmesi(8, QStringLiteral("odemeYap"))->click();
    // Nothing is owed to firm 8, so no amount is suggested.
    QCOMPARE(f->odemeTutari()->text(), QString());
    f->satirDugmesi(7, QStringLiteral("odemeYap"))->click();
    QCOMPARE(f->acikOdeme(), 7);
    // Opening firm 7's payment replaces firm 8's. The suggestion has no thousands separator,
    // unlike the debt's label, because it is text for an input field.
    QCOMPARE(f->odemeTutari()->text(), QStringLiteral("1234,5"));
    f->odemeNotu()->setText(QStringLiteral(" nakit "));
    f->satirDugmesi(7, QStringLiteral("kaydet"))->click();
    QVERIFY(bekleKosul([&] { return s->sayac() == 1; }));
    // The spaces around the note are gone, and the date is null because this form has no date to
    // give. An expense is sent through the same procedure, with a different kind and its own date.
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_kaydi")), 0),
             QStringLiteral(
                 R"({"f":"F1","id":null,"tur":"cari_odeme","kategori":null,"tutar":1234.5,"tarih":null,)"
                 R"("kisi_tur":null,"kisi":null,"notu":"nakit","cari":7,"belge_no":null,"kdv":null})"));
    // The write rebuilt the tab, so the old pointer is replaced before anything else is done, and
    // the open payment form is gone with it.
    QVERIFY(bekleKosul([&] { return s.govde<muhasebe::Firmalar>() && s.govde<muhasebe::Firmalar>() != f; }));
    f = s.govde<muhasebe::Firmalar>();
    QVERIFY(!f->acikOdeme());
    f->adAlani()->setText(QStringLiteral("  Manav "));
    f->turSecimi()->setCurrentIndex(1);
    f->ekleDugmesi()->click();
    QVERIFY(!f->ekleDugmesi()->isEnabled());
    QVERIFY(bekleKosul([&] { return s->sayac() == 2; }));
    QCOMPARE(
        muhasebeGovde(ortam.cagrilar(QStringLiteral("cari_kaydet")), 0),
        QStringLiteral(
            R"({"f":"F1","id":null,"ad":"Manav","tur":"hizmet","vergi_no":null,"telefon":null,"notu":null})"));
    QVERIFY(bekleYanitlar());
    // Fetched again, since adding the firm rebuilt the tab once more.
    f = s.govde<muhasebe::Firmalar>();
    auto hayir = onayla("vazgec");
    f->satirDugmesi(8, QStringLiteral("kaldir"))->click();
    // Waiting for the dialog to be answered proves that the question was asked. Only then does the
    // absence of a request show that cancelling stopped the removal.
    QVERIFY(bekleKosul([&] { return hayir->yapildi(); }));
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("cari_sil")).empty());
    auto evet = onayla();
    f->satirDugmesi(8, QStringLiteral("kaldir"))->click();
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("cari_sil")).size() == 1; }));
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("cari_sil")), 0),
             QStringLiteral(R"({"f":"F1","id":8})"));
    QVERIFY(bekleKosul([&] { return s->sayac() == 3; }));
    QVERIFY(bekleYanitlar());
  }

  void odemeOnerisi_data() {
    QTest::addColumn<double>("borc");
    QTest::addColumn<QString>("metin");
    QTest::newRow("1234.5") << 1234.5 << "1234,5";
    QTest::newRow("tam") << 1200.0 << "1200,0";
    // 0.125 is exact in binary, so it is a true half and rounds up to 0,13.
    QTest::newRow("yarim kurus") << 0.125 << "0,13";
    // The nearest double to 1.005 lies slightly below it, so it rounds down to 1.00. Of the
    // decimals at least one is kept, which gives "1,0", as with "1200,0" above.
    QTest::newRow("1.005") << 1.005 << "1,0";
    QTest::newRow("sifir") << 0.0 << "";
    // A debt of zero or less suggests nothing, so a payment can't be filled in with a zero or
    // negative amount.
    QTest::newRow("fazla odenmis") << -50.0 << "";
  }
  void odemeOnerisi() {
    QFETCH(double, borc);
    QFETCH(QString, metin);
    QCOMPARE(muhasebe::odemeOnerisi(borc), metin);
  }

  void ekler_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("medya");
    // The extension is matched without regard to case, and the name sent on is the part after the
    // last slash.
    QTest::newRow("PDF") << "/a/b/X.PDF"
                         << "pdf"
                         << "application/pdf";
    QTest::newRow("JPG") << "/a/FIS.JPG"
                         << "resim"
                         << "image/jpeg";
    QTest::newRow("png") << "c.png"
                         << "resim"
                         << "image/png";
  }
  void ekler() {
    QFETCH(QString, ad);
    QFETCH(QString, tur);
    QFETCH(QString, medya);
    const muhasebe_arka::FisEki e = muhasebe_arka::fisEki(ad);
    QCOMPARE(e.tur, tur);
    QCOMPARE(e.medya, medya);
    QCOMPARE(e.ad, ad.section(QLatin1Char('/'), -1));
    // The order of the checks: an error text wins even when there are suggestions, an empty list
    // means the receipt could not be read, and an answer that is not an object counts as the
    // assistant being out of reach.
    QCOMPARE(muhasebe::fisDurumu(muhasebe_arka::fisCevabi(j(R"({"oneriler": []})"))),
             QStringLiteral("Fiş okunamadı; gideri elle girin."));
    QCOMPARE(muhasebe::fisDurumu(muhasebe_arka::fisCevabi(j(R"({"hata": "Kota", "oneriler": [1]})"))),
             QStringLiteral("Kota"));
    QCOMPARE(muhasebe::fisDurumu(muhasebe_arka::fisCevabi(j(R"([1])"))),
             QStringLiteral("Asistana ulaşılamadı; gideri elle girin."));
  }

  // Two receipts through the chooser, seven files (five sent), and an
  // unreadable one that still ends with a status.
  void fisler() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->sekmeSec(QStringLiteral("gider"));
    auto *g = s.govde<muhasebe::Gider>();
    QTemporaryDir dizin;
    QStringList yollar;
    for (int i = 0; i < 7; ++i) {
      // The first file gets an upper-case PDF extension and the other six are jpg, so both kinds
      // pass through the chooser and the upload.
      const QString y = dizin.filePath(
          QStringLiteral("fis%1.%2").arg(i).arg(i ? QStringLiteral("jpg") : QStringLiteral("PDF")));
      QFile f(y);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("ab");
      yollar << y;
    }
    QStringList filtre;
    auto sec = diyalogda(QStringLiteral("fisSec"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      filtre = f->nameFilters();
      // The chosen files are announced by hand, as nothing is selected in the dialog itself.
      Q_EMIT f->filesSelected(yollar.mid(0, 2));
      d->done(QDialog::Accepted);
    });
    g->fisDugmesi()->click();
    // Both conditions are needed: the tab is also not busy before the work has begun, and the
    // status text tells that it has ended.
    QVERIFY(bekleKosul([&] { return !g->mesgul() && !g->durum().isEmpty(); }));
    QCOMPARE(g->durum(), QStringLiteral("Okundu; onay ekranından kontrol edip onaylayın."));
    // Upper-case patterns are listed as well, because file name filters can be case-sensitive on
    // some platforms.
    QVERIFY(filtre.first().contains(QStringLiteral("*.PDF")));
    QVERIFY(g->fisDugmesi()->isEnabled());
    Json c = ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    QCOMPARE(c.size(), size_t(1));
    const Json &govde = c[0]["govde"];
    QCOMPARE(yazi(govde["mesajlar"]),
             QStringLiteral(R"([{"rol":"kullanici","metin":"Ekteki fiş / faturaları gidere ekle."}])"));
    QCOMPARE(govde["ekler"].size(), size_t(2));
    // The two bytes "ab" are "YWI=" in base64.
    QCOMPARE(yazi(govde["ekler"][0]),
             QStringLiteral(R"({"tur":"pdf","ad":"fis0.PDF","medya":"application/pdf","veri":"YWI="})"));

    // Called directly with seven files, past the chooser. One request goes out with five
    // attachments, and the remaining two are left out.
    bekle(g->fisten(yollar));
    c = ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    QCOMPARE(c.size(), size_t(2));
    QCOMPARE(c[1]["govde"]["ekler"].size(), size_t(5));

    // A file that can't be opened must still end the busy state and name itself in the status, or
    // the button would stay off with no reason shown.
    bekle(g->fisten(QStringList{dizin.filePath(QStringLiteral("yok.jpg"))}));
    QCOMPARE(g->durum(), QStringLiteral("yok.jpg okunamadı; gideri elle girin."));
    QVERIFY(!g->mesgul());
    ortam.arka().cevapAyarla(j(R"({"tur": "fonksiyon", "ad": "yz-asistan", "durum": 500, "cevap": {}})"));
    bekle(g->fisten(yollar.mid(1, 1)));
    QCOMPARE(g->durum(), QStringLiteral("Asistana ulaşılamadı; gideri elle girin."));
  }

  // The VAT tab: the cards, the documents, a null rate, an error in place of
  // the tab.
  void vergi() {
    MuhasebeAcik s;
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    s->sekmeSec(QStringLiteral("vergi"));
    auto *v = s.govde<muhasebe::Vergi>();
    QVERIFY(bekleKosul([&] { return v->ozet().has_value(); }));
    const QStringList m = v->metinler();
    QVERIFY(m.contains(QStringLiteral("Ödenecek KDV")));
    // 1200 with VAT included, less the 200 of VAT, leaves a base of 1000.
    QVERIFY(m.contains(QStringLiteral("12 satış · KDV dahil 1.200,00 ₺ · matrah 1.000,00 ₺")));
    // The count comes from the list of documents, which has two, and not from the "adet" of 1 in
    // the same answer.
    QVERIFY(m.contains(QStringLiteral("Gelen fiş ve faturalar (2)")));
    // The second document has no VAT, which is shown as a dash and not as 0,00 ₺.
    QVERIFY(m.contains(QStringLiteral("—")));
    QCOMPARE(v->oranAlani()->text(), QStringLiteral("20"));
    // An empty rate is saved as null, not as zero. The save is followed by a second read of the
    // estimate, because the rate changes the figures.
    v->oranAlani()->clear();
    v->findChild<QPushButton *>(QStringLiteral("oranKaydet"))->click();
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("vergi_ozeti")).size() == 2; }));
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("muhasebe_ayari")), 0),
             QStringLiteral(R"({"f":"F1","satis_kdv":null})"));
    QVERIFY(bekleYanitlar());
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "muhasebe_ayari", "hata": {"message": "MUHASEBE: Yetki yok"}})"));
    v->oranAlani()->setText(QStringLiteral("18,5"));
    v->findChild<QPushButton *>(QStringLiteral("oranKaydet"))->click();
    QVERIFY(bekleKosul([&] { return v->hata() == QLatin1String("Yetki yok"); }));
    // The error takes the place of the tab, so the rate field no longer exists and the lookup
    // gives null.
    QVERIFY(!v->oranAlani());
    QCOMPARE(ortam.cagrilar(QStringLiteral("muhasebe_ayari")).at(1)["govde"]["satis_kdv"].get<double>(),
             18.5);
    QVERIFY(bekleYanitlar());
  }

  void vergiIsaretleri() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "vergi_ozeti", "cevap": {"odenecek": -5}})"));
    // Built without the page and never shown: the estimate is read on construction. The next
    // answer is therefore set before the second object is made.
    muhasebe::Vergi v(QStringLiteral("F1"), QStringLiteral("a"), QStringLiteral("b"));
    QVERIFY(bekleKosul([&] { return v.ozet().has_value(); }));
    // A negative result is VAT carried forward: the title changes, the amount loses its sign and
    // the role becomes success.
    auto *k = v.findChild<QWidget *>(QStringLiteral("Devreden KDV"));
    QVERIFY(k);
    QCOMPARE(k->findChild<QLabel *>(QStringLiteral("tutar"))->text(), QStringLiteral("5,00 ₺"));
    QCOMPARE(ogeler::rolu(k->findChild<QLabel *>(QStringLiteral("tutar"))), QStringLiteral("basari"));
    QVERIFY(v.metinler().contains(QStringLiteral("Gelen fiş ve faturalar (0)")));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "vergi_ozeti", "cevap": {"odenecek": 0}})"));
    muhasebe::Vergi sifir(QStringLiteral("F1"), QStringLiteral("a"), QStringLiteral("b"));
    QVERIFY(bekleKosul([&] { return sifir.ozet().has_value(); }));
    // Zero belongs to the payable side, with its title and its error role. Only a result below
    // zero switches the card.
    auto *o = sifir.findChild<QWidget *>(QStringLiteral("Ödenecek KDV"));
    QVERIFY(o);
    QCOMPARE(ogeler::rolu(o->findChild<QLabel *>(QStringLiteral("tutar"))), QStringLiteral("hata"));
    QVERIFY(bekleYanitlar());
  }

  // A failed first read of the day-end report and of the VAT estimate shows
  // its failure with "Yeniden dene"; the retry brings the report.
  void gunSonuOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void gunSonuOkumaHatasi() {
    ilkOkumaBozuk("gun_sonu_raporu");
    GunSonu g(QStringLiteral("F1"), QStringLiteral("Kafe"), false);
    g.show();
    OkumaDurumu *d = basarisizOkuma(&g);
    QVERIFY(d);
    QVERIFY(!g.rapor());
    // With no report held, the export stays off, as it does on the summary page.
    QVERIFY(!g.excelDugmesi()->isEnabled());
    ortam.sifirla();
    QVERIFY((d = basarisizOkuma(&g)));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return g.rapor().has_value(); }));
    QVERIFY(g.findChild<QWidget *>(QStringLiteral("Kurye paketleri")));
    // The loading widget must be gone too, not just covered by the report.
    QVERIFY(!g.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QVERIFY(bekleYanitlar());
  }
  void vergiOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void vergiOkumaHatasi() {
    ilkOkumaBozuk("vergi_ozeti");
    muhasebe::Vergi v(QStringLiteral("F1"), QStringLiteral("a"), QStringLiteral("b"));
    v.show();
    OkumaDurumu *d = basarisizOkuma(&v);
    QVERIFY(d);
    QVERIFY(!v.ozet());
    ortam.sifirla();
    QVERIFY((d = basarisizOkuma(&v)));
    d->yenidenDugmesi()->click();
    QVERIFY(bekleKosul([&] { return v.ozet().has_value(); }));
    // The retry has to bring the real cards, so a title is looked for as well as the held answer.
    QVERIFY(v.metinler().contains(QStringLiteral("Ödenecek KDV")));
    QVERIFY(!v.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
  }

  // "Gün sonu": a day back and its export; the day moves across month and
  // year ends.
  void gunSonu() {
    MuhasebeAcik s;
    s->sekmeDugmesi(QStringLiteral("gunSonu"))->click();
    auto *g = s.govde<GunSonu>();
    QVERIFY(g);
    QVERIFY(bekleKosul([&] { return g->rapor().has_value(); }));
    QCOMPARE(muhasebeGovde(ortam.cagrilar(QStringLiteral("gun_sonu_raporu")), 0),
             QStringLiteral(R"({"f":"F1","gun":"2026-03-15","butun":false})"));
    g->findChild<QPushButton *>(QStringLiteral("geri"))->click();
    // The day changes on the click itself, before the new report arrives.
    QCOMPARE(g->gun(), QDate(2026, 3, 14));
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("gun_sonu_raporu")).size() >= 2; }));
    QVERIFY(bekleYanitlar());
    // The last request is checked instead of a fixed index, as the wait above accepts two or more
    // reads.
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("gun_sonu_raporu")).back()["govde"]["gun"]),
             QStringLiteral("2026-03-14"));
    QTemporaryDir dizin;
    QString onerilen;
    auto kaydet = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      onerilen = f->findChild<QLineEdit *>()->text();
      yolSec(f, dizin.filePath(QStringLiteral("g.csv")));
      d->accept();
    });
    g->excelDugmesi()->click();
    QVERIFY(bekleKosul([&] { return QFile::exists(dizin.filePath(QStringLiteral("g.csv"))); }));
    // The server's answer says 2026-03-15 whatever day is asked for, while the tab is on the 14th.
    // The file is named after the report it contains, just as the summary's export is.
    QCOMPARE(onerilen, QStringLiteral("gun-sonu-2026-03-15.csv"));
    QFile f(dizin.filePath(QStringLiteral("g.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    QVERIFY(
        b.startsWith("\xEF\xBB\xBF"
                     "Kafe gün sonu;2026-03-15\r\n"));
    // The courier has no name in the answer, so the row starts with an empty field, followed by
    // phone, count, amount and cash.
    QVERIFY(b.contains("\r\n;5551112233;2;80;40\r\n"));

    // A new GunSonu takes its day from the clock, so the clock is set before the object is made.
    // 2026 is not a leap year, so the day before 1 March is the 28th.
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
    GunSonu mart(QStringLiteral("F1"), QStringLiteral("Kafe"), false);
    mart.kaydir(-1);
    QCOMPARE(mart.gun(), QDate(2026, 2, 28));
    muhasebe::saatAyarla([] { return QDateTime(QDate(2026, 12, 31), QTime(9, 0)); });
    GunSonu aralik(QStringLiteral("F1"), QStringLiteral("Kafe"), false);
    // Moving past today is allowed: the clock still says 31 December when the day becomes 1
    // January 2027.
    aralik.kaydir(1);
    QCOMPARE(aralik.gun(), QDate(2027, 1, 1));
    QVERIFY(bekleYanitlar());
  }

  // The branch count of the first user is not the second user's.
  void ikinciKullanici() {
    {
      // The inner scope destroys the first user's widget before the sign-out, so it can't read or
      // react under the second user.
      GunSonu g(QStringLiteral("F1"), QStringLiteral("Kafe"), false);
      QVERIFY(bekleKosul([&] { return g.subeSayisi() == 3 && g.subeSecimi(); }));
      QVERIFY(bekleYanitlar());
    }
    ortam.cikis();
    // One business instead of three, set before the sign-in so that the second user's read
    // receives it.
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "isletme_profillerim", "cevap": [{"kod": "F9"}]})"));
    ortam.giris(QStringLiteral("ikinci@t.test"));
    GunSonu g(QStringLiteral("F9"), QStringLiteral("Büfe"), false);
    QVERIFY(bekleKosul([&] { return g.rapor().has_value(); }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(g.subeSayisi(), 1);
    QVERIFY(!g.subeSecimi());
    // One read for each user. A count kept from the first user would leave this at 1 and show a
    // branch choice to someone with a single business.
    QCOMPARE(ortam.cagrilar(QStringLiteral("isletme_profillerim")).size(), size_t(2));
  }

  // The tab request: a pending staff tab opens; an unknown key shows the
  // firms' body with no tab chosen; a business without couriers has eleven.
  void sekmeIstegi() {
    // The request is made before the page exists, so it has to wait until the page opens and takes
    // it.
    muhasebe::muhasebeSekmesi().ayarla(QStringLiteral("maas"));
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "isletme_profilim", "cevap": {"profil": "market", "kurye": false}})"));
    MuhasebeAcik s;
    QCOMPARE(s->sekme(), QStringLiteral("maas"));
    // The request is used up on opening. Otherwise the next opening of the page would jump to the
    // staff tab again.
    QVERIFY(!muhasebe::muhasebeSekmesi().deger());
    QCOMPARE(s->govde()->objectName(), QStringLiteral("MaasBolumu"));
    // The tabs depend on the business profile, which is read after opening, so the count is waited
    // for.
    QVERIFY(bekleKosul([&] { return s->sekmeAnahtarlari().size() == 11; }));
    QVERIFY(!s->sekmeAnahtarlari().contains(QStringLiteral("duzen")));
    QVERIFY(bekleKosul([&] { return s->ozet().has_value(); }));
    // With the page already open the request is taken at once, which the next line checks without
    // any wait.
    muhasebe::muhasebeSekmesi().ayarla(QStringLiteral("yok"));
    QVERIFY(!muhasebe::muhasebeSekmesi().deger());
    QVERIFY(s.govde<muhasebe::Firmalar>());
    // An unknown key still gives a usable body, but no button may claim to be the open tab.
    for (const QString &k : s->sekmeAnahtarlari()) QVERIFY(!s->sekmeDugmesi(k)->isChecked());
    QVERIFY(bekleYanitlar());
  }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstMuhasebeSayfasi)
#include "tst_muhasebe_sayfasi.moc"
