// The second-shift window's reads: the first firm against the stand-in, and
// the choices made of the two answers.
#include <QtTest>

#include "ortak/ekip/ekip_ek_mesai.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// The base scenario: one user to sign in with, and empty-object answers for the two procedures
// ilkFirmaOku can ask. Tests lay their own answers over it with cevapAyarla, so an object without
// fields is what a read gets where nothing was laid over it.
Json ekMesaiSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {"kurye_mesai_durumu": {"cevap": {}}, "kurye_firma_programi": {"cevap": {}}}
  })");
}

// Turns each choice into "ad/kod" so that QCOMPARE can compare plain string lists in order. A
// choice without a name keeps its slash: code F9 with an empty name gives "/F9".
QStringList secenekMetni(const QList<ekip_ek_mesai::Secenek> &l) {
  QStringList s;
  for (const auto &e : l) s << e.ad + QLatin1Char('/') + e.kod;
  return s;
}

}  // namespace

// The first tests call the read functions directly and compare values; the later ones open
// EkMesaiPenceresi and find its widgets by object name. The backend is set up once in
// initTestCase, while hazirla and bitir run around each data row, not just around each test
// function.
class TstEkipEkMesai : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(ekMesaiSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void ilkFirma_data() {
    QTest::addColumn<QByteArray>("durum");    // the status answer; "hata" fails
    QTest::addColumn<QByteArray>("program");  // the program answer; "hata" fails
    QTest::addColumn<QString>("beklenen");    // "ad/kod/program" or empty for none
    QTest::addColumn<int>("cagri");           // calls of the program's procedure
    QTest::newRow("firmada")
        << QByteArray(R"({"kuryeFirmasi": true, "gorev": {"tur": "firma", "kod": "FX", "ad": "Büfe"}})")
        << QByteArray(R"({"Pazartesi": {"baslangic": "22:00", "bitis": "06:00"}})")
        << QStringLiteral("Büfe/FX/var") << 1;
    // Three fallbacks in one row: the missing name becomes "Firma", the numeric code 7 becomes the
    // text "7", and a program that is a list instead of an object counts as no program.
    QTest::newRow("adsız firma") << QByteArray(
                                        R"({"kuryeFirmasi": true, "gorev": {"tur": "firma", "kod": 7}})")
                                 << QByteArray("[1]") << QStringLiteral("Firma/7/yok") << 1;
    // A failed program read must not lose the firm: name and code still come back, just without a
    // program.
    QTest::newRow("program okunamadı")
        << QByteArray(R"({"kuryeFirmasi": true, "gorev": {"tur": "firma", "kod": "FX", "ad": "Büfe"}})")
        << QByteArray("hata") << QStringLiteral("Büfe/FX/yok") << 1;
    // The task alone looks like a firm here; kuryeFirmasi being false is enough to give no firm
    // and to leave the program unasked.
    QTest::newRow("kurye firması değil")
        << QByteArray(R"({"kuryeFirmasi": false, "gorev": {"tur": "firma", "kod": "FX"}})")
        << QByteArray("{}") << QString() << 0;
    QTest::newRow("havuzda") << QByteArray(
                                    R"({"kuryeFirmasi": true, "gorev": {"tur": "havuz", "kod": "H1"}})")
                             << QByteArray("{}") << QString() << 0;
    // ilkFirmaOku turns a failed status read into an empty result. The test awaits it without a
    // catch, so an exception getting through would fail the row.
    QTest::newRow("durum okunamadı") << QByteArray("hata") << QByteArray("{}") << QString() << 0;
  }
  void ilkFirma() {
    QFETCH(QByteArray, durum);
    QFETCH(QByteArray, program);
    QFETCH(QString, beklenen);
    QFETCH(int, cagri);
    // Lays one answer over the scenario for the named procedure. The word hata is not valid JSON,
    // so as a marker it cannot be mistaken for a real answer in a row.
    auto cevap = [&](const char *ad, const QByteArray &c) {
      if (c == "hata")
        ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"hata", {{"message", "x"}}}});
      else
        ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", ad}, {"cevap", j(c.constData())}});
    };
    cevap("kurye_mesai_durumu", durum);
    cevap("kurye_firma_programi", program);
    const auto f = bekle(ekip_ek_mesai::ilkFirmaOku(QStringLiteral("F1"), QStringLiteral("5550001")));
    // An empty expectation can stand for "no firm" because a found firm gives at least its two
    // slashes, even with empty parts.
    if (beklenen.isEmpty()) {
      QVERIFY(!f);
    } else {
      QVERIFY(f);
      QCOMPARE(f->ad + QLatin1Char('/') + f->kod + QLatin1Char('/') +
                   (f->program ? QStringLiteral("var") : QStringLiteral("yok")),
               beklenen);
    }
    // One call in every row, the failing one included: the read does not retry by itself.
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_mesai_durumu")).size(), size_t(1));
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_mesai_durumu"))[0]["govde"],
             j(R"({"f": "F1", "t": "5550001"})"));
    // Checks the order of the two reads: the program is asked after the status has named a firm,
    // so the rows with no firm expect 0. The cast is needed because QCOMPARE wants both sides of
    // one type.
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("kurye_firma_programi")).size()), cagri);
  }

  void secenekler_data() {
    QTest::addColumn<QByteArray>("firmalar");
    QTest::addColumn<QByteArray>("durum");
    QTest::addColumn<QStringList>("firmaSecenekleri");
    QTest::addColumn<QStringList>("havuzSecenekleri");
    // Of six entries two remain. FX is the code passed in as the one to leave out, F2 is not
    // "bagli", F3 has profil set and 5 is no object. F9 stays although it has no name. On the pool
    // side "x" is dropped and the fixed ILAN choice comes last.
    QTest::newRow("süzülen firmalar")
        << QByteArray(
               R"([{"durum": "bagli", "kod": "FX", "ad": "İlk"}, {"durum": "bekliyor", "kod": "F2", "ad": "B"},
                         {"durum": "bagli", "profil": true, "kod": "F3", "ad": "P"}, 5,
                         {"durum": "bagli", "kod": "F9"}, {"durum": "bagli", "kod": "F4", "ad": "Köşe"}])")
        << QByteArray(R"({"havuzlarim": [{"kod": "F9", "ad": "Merkez"}, "x"]})")
        << QStringList{QStringLiteral("/F9"), QStringLiteral("Köşe/F4")}
        << QStringList{QStringLiteral("Merkez/F9"), QStringLiteral("Paket ilanları/ILAN")};
    // Wrong shapes on both sides: an object where the firm list should be and a list where the
    // status should be. Both give nothing instead of throwing, and the ILAN choice is still
    // offered.
    QTest::newRow("liste değil") << QByteArray(R"({"firmalar": []})") << QByteArray("[]") << QStringList()
                                 << QStringList{QStringLiteral("Paket ilanları/ILAN")};
    QTest::newRow("havuzlar liste değil")
        << QByteArray("[]") << QByteArray(R"({"havuzlarim": {}})") << QStringList()
        << QStringList{QStringLiteral("Paket ilanları/ILAN")};
  }
  void secenekler() {
    QFETCH(QByteArray, firmalar);
    QFETCH(QByteArray, durum);
    QFETCH(QStringList, firmaSecenekleri);
    QFETCH(QStringList, havuzSecenekleri);
    QCOMPARE(secenekMetni(calisan_ek_mesai::firmalarOf(j(firmalar.constData()), QStringLiteral("FX"))),
             firmaSecenekleri);
    QCOMPARE(secenekMetni(calisan_ek_mesai::havuzlarOf(j(durum.constData()))), havuzSecenekleri);
  }

  // A failed read of the linked firms shows its failure with "Yeniden dene",
  // never "Bağlı başka firma yok."; pressed once the backend answers again,
  // it brings the firms.
  void firmaOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void firmaOkumaHatasi() {
    ortam.okumaHatasiKur("firma_listem", 2);
    EkMesaiPenceresi w(QStringLiteral("FX"),
                       {QStringLiteral("Sal 09:00–18:00"), QStringLiteral("mesaiProgrami"), {}},
                       QStringLiteral("F1"), QStringLiteral("5550001"));
    w.show();
    // Looks the widget up again on each call, because the window removes it once the firms are
    // there; a pointer kept from before the click could dangle.
    auto durum = [&] { return w.findChild<OkumaDurumu *>(QStringLiteral("firmalarYukleniyor")); };
    QTRY_VERIFY_WITH_TIMEOUT(durum() && durum()->durum() == OkumaDurumu::Durum::Hata, 60000);
    // firmalar() stays empty after a failed read, which keeps "not read" apart from "read, and
    // there are none".
    QVERIFY(!w.firmalar());
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(!w.findChild<OkumaDurumu *>(QStringLiteral("firmaYok")));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    ortam.sifirla();
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "firma_listem", "cevap": [{"durum": "bagli", "kod": "F9", "ad": "Köşe"}]})"));
    durum()->yenidenDugmesi()->click();
    // The click only starts the new read, so the button has to be waited for. Firm buttons are
    // named "f:" plus the code, pool buttons "h:" plus the code.
    QTRY_VERIFY_WITH_TIMEOUT(w.findChild<QPushButton *>(QStringLiteral("f:F9")), 60000);
    QCOMPARE(w.firmalar()->size(), 1);
    QVERIFY(!durum());
  }

  // An answer that is no list of firms is a failed read with its text and
  // "Yeniden dene", never "Bağlı başka firma yok.".
  void firmaCevabiBozuk_data() {
    QTest::addColumn<QByteArray>("cevap");
    // The list inside the object would be usable, yet the answer is refused as a whole. firmalarOf
    // gives an empty list for such an object, so the window has to tell the wrong shape apart from
    // a true empty list.
    QTest::newRow("nesne") << QByteArray(R"({"firmalar": [{"durum": "bagli", "kod": "F9"}]})");
    QTest::newRow("metin") << QByteArray(R"("F9")");
    QTest::newRow("sayı") << QByteArray("3");
  }
  void firmaCevabiBozuk() {
    QFETCH(QByteArray, cevap);
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_listem"}, {"cevap", j(cevap.constData())}});
    EkMesaiPenceresi w(QStringLiteral("FX"),
                       {QStringLiteral("Sal 09:00–18:00"), QStringLiteral("mesaiProgrami"), {}},
                       QStringLiteral("F1"), QStringLiteral("5550001"));
    w.show();
    auto durum = [&] { return w.findChild<OkumaDurumu *>(QStringLiteral("firmalarYukleniyor")); };
    // Waits for either outcome, so a wrongly accepted answer fails at the next check at once
    // instead of after the full minute.
    QTRY_VERIFY_WITH_TIMEOUT(w.firmalar() || (durum() && durum()->durum() == OkumaDurumu::Durum::Hata),
                             60000);
    QVERIFY(!w.firmalar());
    QVERIFY(!w.findChild<OkumaDurumu *>(QStringLiteral("firmaYok")));
    // durum() can be dereferenced here: the check above showed that firmalar() is empty, so the
    // wait ended because the failure was on screen.
    QCOMPARE(durum()->metin(), QStringLiteral("Bağlı firmalar okunamadı."));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
  }

  // A firm and a pool of one code stay apart; a failed send leaves the
  // window usable with its choice.
  void pencere() {
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "firma_listem", "cevap": [{"durum": "bagli", "kod": "F9", "ad": "Köşe"}]})"));
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "kurye_firmasi_durumu", "cevap": {"havuzlarim": [{"kod": "F9", "ad": "Merkez"}]}})"));
    // Put first wins: the refusal of the first send, then the success.
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_ikinci_mesai", "bos": true})"));
    // "adet": 1 uses this refusal up after one call, and the second send then reaches the empty
    // success laid down before it.
    ortam.arka().cevapAyarla(j(
        R"({"tur": "rpc", "ad": "kurye_ikinci_mesai", "adet": 1, "hata": {"message": "IKINCI_MESAI: Kurye o saatte dolu"}})"));
    // The first part is text for the strip, the second goes out as "tur" and the third as "veri";
    // the last body check below shows both arriving unchanged.
    ekip_ek_mesai::EkMesaiIsi is{QStringLiteral("12.03.2026–20.03.2026 · Sal 09:00–18:00"),
                                 QStringLiteral("geciciCalisma"), j(R"({"bas": "2026-03-12"})")};
    EkMesaiPenceresi w(QStringLiteral("FX"), is, QStringLiteral("F1"), QStringLiteral("5550001"));
    w.show();
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("serit"))->text(),
             QStringLiteral("Süreli: 12.03.2026–20.03.2026 · Sal 09:00–18:00"));
    // Two pools are expected although the backend sends one: the fixed ILAN choice is the other.
    QTRY_VERIFY_WITH_TIMEOUT(w.firmalar() && w.havuzlar().size() == 2, 60000);
    w.findChild<QPushButton *>(QStringLiteral("f:F9"))->click();
    // Firm and pool share the code F9, so a selection kept by the code alone would mark both
    // buttons. The "f:" and "h:" prefixes keep them apart.
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("f:F9"))->property("secili").toBool());
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("h:F9"))->property("secili").toBool());
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("gonder"))->text(),
             QStringLiteral("Köşe firmasına bildir"));
    // Awaits the send directly instead of clicking, so its result is in place on the next line
    // without polling.
    bekle(w._gonder());
    // The backend's prefix "IKINCI_MESAI: " is cut off before the message is shown.
    QCOMPARE(w.mesaj(), QStringLiteral("Kurye o saatte dolu"));
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("gonder"))->isEnabled());
    bekle(w._gonder());
    QVERIFY(w.mesaj().startsWith(QStringLiteral("Köşe firmasına bildirildi; kabul edince")));
    const Json c = ortam.cagrilar(QStringLiteral("kurye_ikinci_mesai"));
    QCOMPARE(c.size(), size_t(2));
    // The second send goes out without a new click on a firm, so "h" being F9 proves that the
    // choice outlived the refusal.
    QCOMPARE(c[1]["govde"], j(R"({"f": "F1", "h": "F9", "t": "5550001", "tur": "geciciCalisma",
                                   "veri": {"bas": "2026-03-12"}})"));
    QCOMPARE(w.secim(), QStringLiteral("f:F9"));
  }
};

QTEST_MAIN(TstEkipEkMesai)
#include "tst_ekip_ek_mesai.moc"
