// The read-mostly headquarters tabs against the stand-in: contracted firms
// (kind label, name search, total count), the accounting of every business
// (the month's range, refused days, the stale read dropped, totals, the net's
// colour, the CSV read back byte for byte, a failed write) and the
// advertisement boards (colour texts, display time, the publish rule, the
// states, stopping an advertisement with its targets as codes).
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "diyalog.h"
#include "merkez/merkez_anlasmali.h"
#include "merkez/merkez_isleri.h"
#include "merkez/merkez_reklamlari.h"
#include "ortak/ogeler/alan_denetimi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"
#include "veri/merkez.h"

using destek::j;
using destek::yazi;

namespace {

// One scenario serves the whole class, so its rows carry the odd cases the tests look for. The
// muhasebe answers differ by argument: a request whose "son" is 2026-05-10 gets the single row
// "Eski", other ranges get Moda, Kadıköy and an entry that is no map. The amounts are written as
// 1250, 1250.0 and "1250.5" on purpose, because the export test tells a whole number, a fraction
// and a text apart.
Json raporSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-hq", "email": "hq@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "merkez_anlasmali_firmalar": {"cevap": [
        {"ad": "Taze Sebze", "tedarikci": true, "tur": "kurye_firma", "telefon": "0212", "isletmeler": ["Moda", 7]},
        {"ad": "Hızlı Kurye", "tur": "kurye_firma"},
        {"ad": "Temizlik AŞ", "tur": "firma", "telefon": 5551}]},
      "merkez_muhasebe": [
        {"arguman": {"son": "2026-05-10"}, "cevap": {"isletmeler": [{"ad": "Eski", "net": 1}]}},
        {"cevap": {"isletmeler": [
          {"ad": "Moda", "ana": true, "kapali": 1, "gelir": 1250, "gider": 1250.0, "personel": "1250.5", "net": -0.4},
          {"ad": "Kadıköy", "gider": 10, "personel": 0, "net": 0},
          "bozuk"]}}],
      "merkez_reklam_kaydet": {"cevap": [{"id": 9, "baslik": "Yeni", "aktif": true}]},
      "merkez_reklam_sil": {"cevap": []},
      "merkez_reklamlari_listesi": {"cevap": []},
      "merkez_duyurulari_listesi": {"cevap": []},
      "merkez_ise_alim_istekleri": {"cevap": []}
    }})");
}

// The bodies the stand-in records for a publish and for a stop.
const char *const yayinGovdesi =
    R"({"id":null,"baslik":"Yeni künefe","metin":null,"renk":"#4338ca","resim":"https:/)"
    R"(/x.test/a.png","baslangic":"2026-05-19","bitis":"2026-05-19","hedefler":["S2"],"ekranlar":["kiosk"],)"
    R"("sure":60,"aktif":null})";
// Derived from the entry in reklamListesi(): the target maps shrink to their codes, the entry
// without a code drops out, and the code 7 stays a number. The unknown screen "x" is sent back
// unchanged, and "aktif" is the one other value that differs. The comparison is on text, so the
// key order counts too.
const char *const durdurGovdesi =
    R"({"id":4,"baslik":"Künefe","metin":"","renk":"#be123c","resim":null,"baslangic":"2026-05-16",)"
    R"("bitis":"2026-05-18","hedefler":["S1",7],"ekranlar":["pano","x"],"sure":8,"aktif":false})";

// The target list mixes a full entry, one that is no map and one with a numeric code, so the same
// advertisement tests the row's detail line and the body sent when it is stopped.
Json reklamListesi() {
  Json l = j(R"([{"id": 4, "baslik": "Künefe", "metin": "-", "renk": "#be123c", "resim": null,
    "baslangic": "2026-05-16", "bitis": "2026-05-18", "ekranlar": ["pano", "x"], "sure": 8, "aktif": true,
    "hedefler": [{"kod": "S1", "ad": "Moda"}, "bozuk", {"kod": 7}]}])");
  l[0]["metin"] = std::string();
  return l;
}

// A null widget or a missing label gives an empty text, so a wrong object name fails the
// comparison instead of crashing the run. The price is that a comparison with an empty text also
// passes when the label does not exist at all.
QString raporMetni(QWidget *w, const QString &ad) {
  auto *l = w ? w->findChild<QLabel *>(ad) : nullptr;
  return l ? l->text() : QString();
}

}  // namespace

// Qt Test runs the slots in the order they stand, with init() and cleanup() around each data row
// as well as each plain test. They share the one environment, so a test that changes answers or
// adds faults relies on init() to start the next one afresh.
class TstMerkezRaporlar : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    sayfalar::yerlesimleriVer();
    ortam_.kur(raporSenaryosu(), QStringLiteral("hq@t.test"));
    // Today is pinned to 17 May 2026. The month's range (1 to 17 May), the export's file name and
    // the state of the advertisement running from 16 to 18 May are all worked out from this day,
    // so the expected texts do not depend on the clock.
    merkez_isleri::bugunAyarla([] { return QDate(2026, 5, 17); });
  }
  void init() {
    ortam_.hazirla();
    // The shared headquarters state is set directly, before a test builds its card. The role is
    // owner and there are two businesses; "S2" is the target chosen later in the publish test.
    merkez::merkezDurumu().ayarla(j(R"({"acik": true, "rol": "sahip", "kod": "HQ",
      "isletmeler": [{"kod": "S1", "ad": "Moda"}, {"kod": "S2", "ad": "Kadıköy"}]})"));
  }
  void cleanup() { ortam_.bitir(); }

  // A list card whose first read fails shows the failure once, in its read
  // state with "Yeniden dene" (not "Yükleniyor…", not the empty text); pressed
  // once the backend answers again, it brings the list.
  void ilkOkumaHatasi_data() {
    // The columns are the card to build, the procedure whose request is made to fail, and the
    // object name of the card's read state, which is "yukleniyor" on some cards and "durum" on
    // others.
    QTest::addColumn<QString>("kart");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("ad");
    QTest::newRow("anlasmali") << "anlasmali"
                               << "merkez_anlasmali_firmalar"
                               << "yukleniyor";
    QTest::newRow("muhasebe") << "muhasebe"
                              << "merkez_muhasebe"
                              << "yukleniyor";
    QTest::newRow("reklamlar") << "reklamlar"
                               << "merkez_reklamlari_listesi"
                               << "durum";
    QTest::newRow("duyurular") << "duyurular"
                               << "merkez_duyurulari_listesi"
                               << "yukleniyor";
    QTest::newRow("ise alim") << "iseAlim"
                              << "merkez_ise_alim_istekleri"
                              << "durum";
  }
  void ilkOkumaHatasi() {
    QFETCH(QString, kart);
    QFETCH(QString, yordam);
    QFETCH(QString, ad);
    // The fault is matched by procedure name, so it hits the read of the card under test. The body
    // is HTML and not JSON, so the card has to come up with a readable text without help from the
    // answer.
    ortam_.arka().aksaklik(Json{{"durum", 502},
                                {"govde", "<html>bad gateway</html>"},
                                {"adet", 1000},
                                {"icerir", yordam.toStdString()}});
    std::unique_ptr<QWidget> w;
    std::function<bool()> okundu;
    // The cards are handled as plain widgets, but liste() belongs to their concrete types. This
    // generic lambda captures the typed pointer for okundu while w takes ownership, so okundu may
    // be called only as long as w still holds that card.
    auto kur = [&](auto *k) {
      w.reset(k);
      okundu = [k] { return k->liste().has_value(); };
    };
    if (kart == QLatin1String("anlasmali")) kur(new MerkezAnlasmali);
    if (kart == QLatin1String("muhasebe")) kur(new MerkezMuhasebe);
    if (kart == QLatin1String("reklamlar")) kur(new MerkezReklamlari);
    if (kart == QLatin1String("duyurular")) kur(new MerkezDuyurulari(false));
    if (kart == QLatin1String("iseAlim")) kur(new MerkezIseAlim);
    // A row whose card name matches none of the branches leaves w null and stops here.
    QVERIFY(w);
    w->show();
    // Looked up anew at each use, because the card may replace or remove its read state between
    // two checks; a kept pointer could dangle.
    auto durum = [&] { return w->findChild<OkumaDurumu *>(ad); };
    QTRY_VERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
    const QString metin = durum()->metin();
    QVERIFY(!metin.isEmpty());
    QVERIFY(metin != QStringLiteral("Yükleniyor…"));
    QVERIFY(metin != QStringLiteral("Henüz reklam yok.") && metin != QStringLiteral("İstek yok."));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    // Only the read state says it: no error line above repeats it.
    int ayni = 0;
    // isVisibleTo() asks whether a label would show within the card, so hidden labels with the
    // same text do not count. Exactly one may remain: 0 would mean the failure is not shown, 2
    // that it is repeated.
    for (QLabel *l : w->findChildren<QLabel *>())
      if (l->text() == metin && l->isVisibleTo(w.get())) ++ayni;
    QCOMPARE(ayni, 1);
    // A failed read must leave the list without a value. An empty list here would be taken for a
    // successful read that found nothing.
    QVERIFY(!okundu());

    // The fault has to be cleared before the click, otherwise the retry would meet the same 502.
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY(okundu());
    // Two endings are accepted: the read state is gone because rows took its place, or it stays to
    // carry the text for an empty list, as it can for procedures that answer [].
    QTRY_VERIFY(!durum() || durum()->durum() != OkumaDurumu::Durum::Hata);
  }

  void anlasmali() {
    MerkezAnlasmali a;
    // Checked before the event loop has run, so the card must show its read state from
    // construction on and not first when the request goes out.
    QVERIFY(a.findChild<OkumaDurumu *>(QStringLiteral("yukleniyor")));
    QTRY_VERIFY(a.liste());
    QCOMPARE(raporMetni(&a, QStringLiteral("baslik")), QStringLiteral("Anlaşmalı firmalar (3)"));
    auto *f0 = a.findChild<QWidget *>(QStringLiteral("firma:0"));
    // This firm has both the supplier flag and the kind "kurye_firma"; the flag wins over the
    // kind.
    QCOMPARE(raporMetni(f0, QStringLiteral("tur")), QStringLiteral("Tedarikçi"));
    // The second business is the number 7 in the answer. It is turned into text and not skipped.
    QCOMPARE(raporMetni(f0, QStringLiteral("isletmeler")), QStringLiteral("Moda, 7"));
    auto *f1 = a.findChild<QWidget *>(QStringLiteral("firma:1"));
    QCOMPARE(raporMetni(f1, QStringLiteral("tur")), QStringLiteral("Kurye firması"));
    QCOMPARE(raporMetni(f1, QStringLiteral("telefon")), QStringLiteral("—"));
    QCOMPARE(raporMetni(f1, QStringLiteral("isletmeler")), QString());
    QCOMPARE(raporMetni(a.findChild<QWidget *>(QStringLiteral("firma:2")), QStringLiteral("tur")),
             QStringLiteral("Firma"));
    // The match ignores case and looks at the name: "Taze Sebze" also has the raw kind
    // "kurye_firma", yet just "Hızlı Kurye" remains. The title goes on counting all 3 firms, as it
    // gives the total and not the hits.
    a.aramaAlani()->setText(QStringLiteral("KURYE"));
    QCOMPARE(a.gorunenler().size(), 1);
    QCOMPARE(raporMetni(&a, QStringLiteral("baslik")), QStringLiteral("Anlaşmalı firmalar (3)"));
    // Blanks alone count as no search, so all 3 firms come back.
    a.aramaAlani()->setText(QStringLiteral("   "));
    QCOMPARE(a.gorunenler().size(), 3);
    a.aramaAlani()->setText(QStringLiteral("yok"));
    QVERIFY(a.findChild<QLabel *>(QStringLiteral("bos")));
  }

  // The search filters the table as a person types, letter by letter: the
  // body around the field (its row, the title, the card) stays the same
  // widgets, the field keeps the focus and what was typed.
  void aramaFormuBozmaz_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<int>("kalan");
    QTest::newRow("kurye") << QStringLiteral("kurye") << 1;
    QTest::newRow("eşleşmeyen") << QStringLiteral("zzz") << 0;
  }
  void aramaFormuBozmaz() {
    QFETCH(QString, yazilan);
    QFETCH(int, kalan);
    MerkezAnlasmali a;
    a.show();
    // Keyboard focus needs a window that is really on screen; without this wait and the activation
    // below, hasFocus() could fail for reasons that have nothing to do with the search.
    QVERIFY(QTest::qWaitForWindowExposed(&a));
    QTRY_VERIFY(a.liste());
    QTRY_VERIFY(a.findChild<QWidget *>(QStringLiteral("firma:0")));
    a.activateWindow();
    a.aramaAlani()->setFocus();
    QTRY_VERIFY(a.aramaAlani()->hasFocus());
    // A QPointer turns null when its widget is destroyed. If typing rebuilt the body, the checks
    // in the loop would see that safely instead of touching freed memory.
    const QPointer<QWidget> satir = a.aramaAlani()->parentWidget();
    QLabel *baslik = a.findChild<QLabel *>(QStringLiteral("baslik"));
    const QPointer<QLabel> b(baslik);
    for (const QChar c : yazilan) {
      QTest::keyClick(a.aramaAlani(), c.toLatin1());
      // Carries out pending deleteLater() calls at once. Otherwise widgets replaced by a rebuild
      // would still be alive at the checks, and the rebuild would go unnoticed until later.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(satir && a.aramaAlani()->parentWidget() == satir);
      QVERIFY(b && b->isVisible());
      QVERIFY(a.aramaAlani()->hasFocus());
    }
    QCOMPARE(a.aramaAlani()->text(), yazilan);
    // Counts rows that are visible rather than rows that exist, so the test holds whether the
    // filter hides rows or removes them.
    const auto gorunen = [&a] {
      int n = 0;
      for (QWidget *f : a.findChildren<QWidget *>(QRegularExpression(QStringLiteral("^firma:"))))
        if (f->isVisible()) ++n;
      return n;
    };
    QTRY_COMPARE(gorunen(), kalan);
  }

  // Amounts as the file holds them, unrounded.
  void csvTutari_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("metin");
    QTest::newRow("tam") << Json(1250) << "1250";
    // A fraction that happens to be whole keeps its ".0", whereas the integer 1250 above stays
    // "1250". The number's kind in the answer therefore decides its form in the file.
    QTest::newRow("kesirli tam") << Json(1250.0) << "1250.0";
    QTest::newRow("metin") << Json("1250.5") << "1250.5";
    QTest::newRow("kesir") << Json(0.1) << "0.1";
    // A missing amount and a text that is no number both count as 0, so one bad field does not
    // spoil a row or the totals.
    QTest::newRow("bos") << Json() << "0";
    QTest::newRow("harf") << Json("x") << "0";
  }
  void csvTutari() {
    QFETCH(Json, deger);
    QFETCH(QString, metin);
    QCOMPARE(merkez_isleri::csvTutari(merkez_isleri::tutarOku(deger)), metin);
  }

  void muhasebe() {
    MerkezMuhasebe m;
    m.show();
    QCOMPARE(m.ilk(), QStringLiteral("2026-05-01"));
    QCOMPARE(m.son(), QStringLiteral("2026-05-17"));
    // There is nothing to export before the first answer, so the button must start disabled.
    QVERIFY(!m.findChild<QPushButton *>(QStringLiteral("csv"))->isEnabled());
    QTRY_VERIFY(m.liste());
    // The answer has three entries; "bozuk" is no map and is left out of the list.
    QCOMPARE(m.liste()->size(), 2);
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_muhasebe"))[0]["govde"]),
             QStringLiteral(R"({"ilk":"2026-05-01","son":"2026-05-17"})"));
    auto *s0 = m.findChild<QWidget *>(QStringLiteral("satir:0"));
    // The amount comes as the text "1250.5" and is shown rounded to whole lira, 1.251, with a
    // point between the thousands. The export further down keeps the unrounded value.
    QCOMPARE(raporMetni(s0, QStringLiteral("personel")), QStringLiteral("1.251 ₺"));
    QCOMPARE(raporMetni(s0, QStringLiteral("net")), QStringLiteral("0 ₺"));
    // The net is -0.4: it rounds to "0 ₺" without a minus sign, yet still counts as negative. The
    // colour flag is therefore taken from the exact amount and not from the text shown.
    QVERIFY(s0->findChild<QLabel *>(QStringLiteral("net"))->property("eksi").toBool());
    QVERIFY(s0->findChild<QLabel *>(QStringLiteral("kapali")));
    auto *s1 = m.findChild<QWidget *>(QStringLiteral("satir:1"));
    // Kadıköy has no "gelir" in the answer, and the missing field reads as 0.
    QCOMPARE(raporMetni(s1, QStringLiteral("gelir")), QStringLiteral("0 ₺"));
    QVERIFY(!s1->findChild<QLabel *>(QStringLiteral("net"))->property("eksi").toBool());
    // The sum is 1250.0 + 10 = 1260.
    QCOMPARE(raporMetni(m.findChild<QWidget *>(QStringLiteral("toplam")), QStringLiteral("gider")),
             QStringLiteral("1.260 ₺"));
    // Refused days change nothing and read nothing.
    m.ilkAyarla(QStringLiteral("2026-05-18"));
    m.sonAyarla(QStringLiteral("2026-04-30"));
    m.sonAyarla(QString());
    QCOMPARE(m.ilk(), QStringLiteral("2026-05-01"));
    QCOMPARE(m.son(), QStringLiteral("2026-05-17"));
    // Waiting first gives a read that was wrongly started the time to be recorded; counting
    // straight away could miss it.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("merkez_muhasebe")).size(), 1u);
    // The export read back byte for byte.
    QTemporaryDir dizin;
    QString onerilen;
    // The handler has to be in place before the click, since the dialog is opened by it. The
    // suggested name is taken first, because choosing the path overwrites the same field.
    auto kaydet = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      auto *f = qobject_cast<QFileDialog *>(d);
      onerilen = f->findChild<QLineEdit *>()->text();
      yolSec(f, dizin.filePath(QStringLiteral("m.csv")));
      d->accept();
    });
    tikla(m.findChild<QPushButton *>(QStringLiteral("csv")));
    QVERIFY(bekleKosul(
        [&] { return kaydet->yapildi() && QFile::exists(dizin.filePath(QStringLiteral("m.csv"))); }));
    QCOMPARE(onerilen, QStringLiteral("genel-muhasebe-2026-05-01-2026-05-17.csv"));
    QFile f(dizin.filePath(QStringLiteral("m.csv")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark, separates fields with semicolons and lines
    // with CRLF, uses a decimal comma and has no line break after the last row. In the totals 1250
    // + 0 stays the whole number 1250, while 1250.0 + 10 becomes 1260,0, because one fraction
    // makes the sum a fraction.
    QCOMPARE(f.readAll(),
             QByteArray("\xEF\xBB\xBF") +
                 QStringLiteral("İşletme;Gelir;Gider;Personel;Net\r\nModa;1250;1250,0;1250,5;-0,4\r\n"
                                "Kadıköy;0;10;0;0\r\nToplam;1250;1260,0;1250,5;-0,4")
                     .toUtf8());
    // A write that fails shows its text.
    auto bozuk = diyalogda(QStringLiteral("csvKaydet"), [&](QDialog *d) {
      // The folder in this path does not exist, so the file cannot be opened for writing.
      yolSec(d, dizin.filePath(QStringLiteral("yok/klasor/m.csv")));
      d->accept();
    });
    bekle(m._csv());
    QVERIFY(bozuk->yapildi());
    QVERIFY(!m.hata().isEmpty());
    QVERIFY(m.findChild<QLabel *>(QStringLiteral("hata")));
  }

  // The last day changed twice quickly: the first answer, held back, is dropped.
  void muhasebeEskiOkuma() {
    MerkezMuhasebe m;
    QTRY_VERIFY(m.liste());
    QVERIFY(bekleYanitlar());
    // Only the request that names 10 May is held back, so the answer to the later request for 12
    // May overtakes it.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 800, "icerir": "2026-05-10"})"));
    m.sonAyarla(QStringLiteral("2026-05-10"));
    m.sonAyarla(QStringLiteral("2026-05-12"));
    QVERIFY(bekleYanitlar());
    // Three reads were sent: the opening one and one for each change. The second change does not
    // cancel the first request; its answer has to be ignored when it arrives.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("merkez_muhasebe")).size(), 3u);
    QVERIFY(bekleYanitlar());
    // The late answer for 10 May holds one row, "Eski". Two rows show that the answer for 12 May
    // still stands.
    QCOMPARE(m.liste()->size(), 2);
  }

  void renk_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<uint>("argb");
    QTest::newRow("bos") << "" << 0x000000FFu;
    // A bare "#" gives alpha 0 with blue 0xFF, so it is fully transparent. Text that is no colour,
    // such as "zz", gives the opaque 0F766E instead, the colour the form also returns to after a
    // publish.
    QTest::newRow("diyez") << "#" << 0x000000FFu;
    QTest::newRow("cop") << "zz" << 0xFF0F766Eu;
    QTest::newRow("palet") << "#be123c" << 0xFFBE123Cu;
  }
  void renk() {
    QFETCH(QString, metin);
    QFETCH(uint, argb);
    QCOMPARE(merkez_isleri::_renk(metin).rgba(), argb);
  }

  void saniye_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("sn");
    // The display time is held between 3 and 60 seconds: 2 is raised to 3, 75 is lowered to 60 and
    // 8 passes unchanged. The form is stricter and refuses to send 75, as the publish test shows.
    QTest::newRow("2") << "2" << 3;
    QTest::newRow("75") << "75" << 60;
    QTest::newRow("bos") << "" << 3;
    QTest::newRow("8") << "8" << 8;
  }
  void saniye() {
    QFETCH(QString, metin);
    QFETCH(int, sn);
    QCOMPARE(merkez_isleri::_saniye(metin), sn);
  }

  void reklamDurumu_data() {
    QTest::addColumn<QString>("reklam");
    QTest::addColumn<QString>("durum");
    // The day asked about is 17 May. The rows lie one day to either side: an end on the 16th is
    // over and a start on the 18th is still waiting. The last row has running dates but is
    // switched off, and being switched off wins over the dates.
    QTest::newRow("yayinda") << R"({"aktif":true,"baslangic":"2026-05-16","bitis":"2026-05-18"})"
                             << "yayında";
    QTest::newRow("bitti") << R"({"aktif":true,"baslangic":"2026-05-01","bitis":"2026-05-16"})"
                           << "bitti";
    QTest::newRow("bekliyor") << R"({"aktif":true,"baslangic":"2026-05-18","bitis":"2026-05-20"})"
                              << "bekliyor";
    QTest::newRow("durduruldu") << R"({"aktif":false,"baslangic":"2026-05-16","bitis":"2026-05-18"})"
                                << "durduruldu";
  }
  void reklamDurumu() {
    QFETCH(QString, reklam);
    QFETCH(QString, durum);
    QCOMPARE(merkez_isleri::reklamDurumu(merkez_arka::reklamOku(Json::parse(reklam.toStdString())),
                                         QStringLiteral("2026-05-17")),
             durum);
  }

  // Publish and stop an advertisement, as the owner would.
  void reklamYayinla() {
    const Json liste = reklamListesi();
    Json tanim = j(R"({"tur":"rpc","ad":"merkez_reklamlari_listesi"})");
    tanim["cevap"] = liste;
    // The answer has to be replaced before the card is built, because the card reads its list
    // without being asked.
    ortam_.arka().cevapAyarla(tanim);
    MerkezReklamlari r;
    r.show();
    QCOMPARE(r.bugun(), QStringLiteral("2026-05-17"));
    QTRY_VERIFY(r.liste());
    auto *satir = r.findChild<QWidget *>(QStringLiteral("reklam:4"));
    QCOMPARE(raporMetni(satir, QStringLiteral("durum")), QStringLiteral("yayında"));
    // A known screen gets its label, while the unknown "x" is shown as it came. The count of 3
    // takes in the entry that is no map, although the body sent when the advertisement is stopped
    // holds just two codes.
    QCOMPARE(raporMetni(satir, QStringLiteral("ayrinti")),
             QStringLiteral("16 May – 18 May · Sipariş panosu, x · 3 işletme · 8 sn"));
    auto yay = [&] { return r.findChild<QPushButton *>(QStringLiteral("yayinla")); };
    // Blanks around the title do not count: " Y " leaves one letter, which is too short to
    // publish.
    r.baslikAlani()->setText(QStringLiteral(" Y "));
    QVERIFY(!yay()->isEnabled());
    r.baslikAlani()->setText(QStringLiteral("Yeni künefe"));
    QVERIFY(yay()->isEnabled());
    // The image address has to start with https and may not contain a blank; the two refused
    // addresses each break one of these rules.
    r.resimAlani()->setText(QStringLiteral("http://x.test/a.png"));
    QVERIFY(!yay()->isEnabled());
    r.resimAlani()->setText(QStringLiteral("https://x.test/a b.png"));
    QVERIFY(!yay()->isEnabled());
    r.resimAlani()->setText(QStringLiteral("https://x.test/a.png"));
    QVERIFY(yay()->isEnabled());
    // A start after the end is refused. An empty end is allowed and is sent as the start day,
    // which is why both dates in the expected body are 19 May.
    r.gunAyarla(QStringLiteral("2026-05-20"), QStringLiteral("2026-05-19"));
    QVERIFY(!yay()->isEnabled());
    r.gunAyarla(QStringLiteral("2026-05-19"), QString());
    QVERIFY(yay()->isEnabled());
    // Each call flips one screen. Both are on at first, so these two calls leave none, which
    // blocks publishing; flipping kiosk once more gives the single screen in the expected body.
    r.ekranDegistir(QStringLiteral("pano"));
    r.ekranDegistir(QStringLiteral("kiosk"));
    QVERIFY(!yay()->isEnabled());
    r.ekranDegistir(QStringLiteral("kiosk"));
    r.hedefAyarla(QStringList{});
    QVERIFY(!yay()->isEnabled());
    r.hedefAyarla(QStringList{"S2"});
    // Above the 60 seconds a screen shows an ad: said as it is typed, and
    // nothing is sent until it is mended.
    r.sureAlani()->setFocus();
    // The field already holds its default of 8. Selecting it makes the typed digits replace that
    // value instead of being added to it.
    r.sureAlani()->selectAll();
    QTest::keyClicks(r.sureAlani(), QStringLiteral("75"));
    QCOMPARE(AlanDenetimi::mesaj(r.sureAlani()), QStringLiteral("En fazla 60 olabilir."));
    tikla(yay());
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_reklam_kaydet")).empty());
    QCOMPARE(r.sureAlani()->text(), QStringLiteral("75"));
    r.sureAlani()->selectAll();
    QTest::keyClicks(r.sureAlani(), QStringLiteral("60"));
    QCOMPARE(AlanDenetimi::mesaj(r.sureAlani()), QString());
    r.renkSec(QStringLiteral("#4338ca"));
    QCOMPARE(raporMetni(&r, QStringLiteral("onizlemeBasligi")), QStringLiteral("Yeni künefe"));
    tikla(yay());
    // The list procedure still answers with advertisement 4, so row 9 can come only from the
    // answer to the save itself. That answer replaces the list without a second read.
    QTRY_VERIFY(r.findChild<QWidget *>(QStringLiteral("reklam:9")));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_reklam_kaydet"))[0]["govde"]),
             QString::fromUtf8(yayinGovdesi));
    // After a successful publish the form goes back to its defaults: no title, 8 seconds, the
    // default colour and both screens. The preview shows its placeholder title again.
    QVERIFY(r.baslikAlani()->text().isEmpty());
    QCOMPARE(r.sureAlani()->text(), QStringLiteral("8"));
    QCOMPARE(r.renk(), QStringLiteral("#0f766e"));
    QCOMPARE(r.ekranlar(), (QStringList{"pano", "kiosk"}));
    QCOMPARE(raporMetni(&r, QStringLiteral("onizlemeBasligi")), QStringLiteral("Önizleme"));
    // Stopping sends the whole advertisement with its targets as codes.
    bekle(r._degis(merkez_arka::reklamOku(liste[0]), false));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_reklam_kaydet"))[1]["govde"]),
             QString::fromUtf8(durdurGovdesi));
    // An advertisement without targets is sent with an empty list, not with null, which for the
    // menu and other sends could be read as a different choice.
    Json hedefsiz = liste[0];
    hedefsiz.erase("hedefler");
    bekle(r._degis(merkez_arka::reklamOku(hedefsiz), true));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_reklam_kaydet"))[2]["govde"]["hedefler"]),
             QStringLiteral("[]"));
    // The delete procedure answers with an empty list, and that answer becomes the new list, so
    // the text for no advertisements appears.
    tikla(
        r.findChild<QWidget *>(QStringLiteral("reklam:9"))->findChild<QPushButton *>(QStringLiteral("sil")));
    QTRY_VERIFY(r.findChild<OkumaDurumu *>(QStringLiteral("durum")) &&
                r.findChild<OkumaDurumu *>(QStringLiteral("durum"))->metin() ==
                    QStringLiteral("Henüz reklam yok."));
    QCOMPARE(yazi(ortam_.cagrilar(QStringLiteral("merkez_reklam_sil"))[0]["govde"]),
             QStringLiteral(R"({"id":9})"));
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstMerkezRaporlar)
#include "tst_merkez_raporlar.moc"
