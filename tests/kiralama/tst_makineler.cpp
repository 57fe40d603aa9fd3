// The equipment register against the stand-in, tried as a restaurant would:
// a machine added from the catalogue after typing its type, saved once; a
// repaired failure booked as a part with its amount; the history, the
// report and the comparison; the way to the data location. Beside it the
// tables of the texts the page writes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kiralama/makineler_sayfasi.h"
#include "okuma_bekle.h"
#include "ortak/ogeler/bilesenler.h"
#include "ortak/ogeler/panel.h"
#include "ortak/stok/stok_ortak.h"
#include "oturumlu_ortam.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

using namespace destek;

namespace {

Json makineSenaryosu() {
  return j(
      R"J({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "bolumlerim": {"cevap": [{"bolum": "makineler", "ad": "Makineler", "acik": true}]},
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "makine_katalogu": [{"arguman": {"profil": "restoran"}, "cevap": [
          {"tur": "Fritöz", "yer": "Mutfak", "bakimGun": 30}, {"tur": "Fırın", "yer": "Mutfak", "bakimGun": 90}]},
        {"cevap": []}],
      "calisanlarim": {"cevap": {"calisanlar": [{"id": 11, "adSoyad": "Ali Usta", "tur": "aşçı"},
                                                {"id": 12, "adSoyad": "Eski Çalışan", "ayrilma": "2026-01-01"},
                                                {"id": 13, "adSoyad": ""}]}},
      "makinelerim": {"cevap": [{"id": 4, "ad": "Fritöz 1", "tur": "Fritöz", "marka": "Öztiryakiler", "yer": "Mutfak",
        "durum": "arizali", "bakimGun": 30, "sonBakim": "2026-03-05T10:00:00", "sonrakiBakim": "2026-04-04",
        "ariza90": 2, "ortDurusDk": 45, "son30Gun": 1250.5, "toplamGider": "3000", "sahipOlma": 48000, "yasAy": 14,
        "alisBedeli": 0, "urunGruplari": ["Patates", "Kızartma"],
        "uyarilar": [{"metin": "Bakım gecikti", "acil": true}, {"metin": "Yağ filtresi"}]}]},
      "makine_kaydet": {"bos": true},
      "makine_kaydi_ekle": {"bos": true},
      "makine_kayitlari": {"cevap": [{"id": 90, "tur": "ariza", "tarih": "2026-03-01", "tutar": "450",
                                      "durusDk": 120, "servis": "Yetkili servis", "aciklama": "termostat"}]},
      "makine_raporu": {"cevap": [{"ad": "Fritöz 1", "ariza": 1, "durusDk": 0,
                                   "turler": {"bakim": 400, "parca": 150, "temizlik": 50}, "toplam": 600}]},
      "makine_kiyasi": {"cevap": [{"tur": "Fritöz", "ad": "Fritöz 1", "marka": "Öztiryakiler", "ariza": 4,
                                   "durusDk": 90, "gider": 900, "sektor": {"ariza": 2.5, "gider": 600, "makine": 12}},
                                  {"tur": "Fırın", "ad": "Fırın", "ariza": 3, "gider": 0,
                                   "sektor": {"ariza": 2, "gider": 100, "makine": 5}},
                                  {"tur": "Ocak", "ad": "Ocak", "ariza": 9}]}}})J");
}

// Opens the machines page for business F1 in a window of its own and owns it. As a local of the
// test it is destroyed when the test function ends, which is before cleanup() runs.
struct AcikMakineler {
  std::unique_ptr<QWidget> w;
  AcikMakineler() {
    Isletme i(QStringLiteral("F1"));
    w.reset(sayfalar::sayfaGovdesi(Sayfa::makineler, i));
    w->resize(1200, 900);
    w->show();
  }
  // Gives the page's own methods; the cast yields null if sayfaGovdesi returned another kind of
  // widget. The tests search some buttons from w, the whole page, and others from govde().
  MakinelerSayfasi *operator->() const { return qobject_cast<MakinelerSayfasi *>(w.get()); }
};

// Lists the keys in the order the object holds them, so comparing with a QStringList checks the
// order as well as the names. Anything but an object gives an empty list: the is_object() test
// stops the loop before key() is called, which is valid for object iterators only.
QStringList makineAnahtarlari(const Json &m) {
  QStringList l;
  for (auto it = m.begin(); m.is_object() && it != m.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

}  // namespace

class TstMakineler : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(makineSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() {
    ortam.hazirla();
    // Done before each test so that the profile comes from this scenario's answer and not from
    // something kept earlier.
    stok_ortak::isletmeProfilleriniUnut();
  }
  void cleanup() { ortam.bitir(); }

  // Being above the sector is not enough for red: 3 failures against 2 stay plain, while 4 against
  // 2.5 are marked. Numbers written as text count like numbers, and without sector figures even 9
  // failures are not marked.
  void kiyas_data() {
    QTest::addColumn<QString>("satir");
    QTest::addColumn<bool>("kirmizi");
    QTest::newRow("4 / 2,5") << R"({"ariza": 4, "sektor": {"ariza": 2.5}})" << true;
    QTest::newRow("3 / 2") << R"({"ariza": 3, "sektor": {"ariza": 2}})" << false;
    QTest::newRow("metin sayilar") << R"({"ariza": "4", "sektor": {"ariza": "2"}})" << true;
    QTest::newRow("sektorsuz") << R"({"ariza": 9})" << false;
  }
  void kiyas() {
    QFETCH(QString, satir);
    QFETCH(bool, kirmizi);
    QCOMPARE(stok_makineler::sektorUstu(kiralama_arka::makineKiyasi(Json::parse(satir.toStdString()))),
             kirmizi);
  }

  void metinler_data() {
    QTest::addColumn<QString>("makine");
    QTest::addColumn<QString>("bakim");
    QTest::newRow("aralik yok") << R"({})"
                                << "Bakım aralığı girilmedi";
    // A "0" given as text counts as no interval, just like a missing one. The warranty is added
    // regardless of the interval.
    QTest::newRow("aralik metin 0") << R"({"bakimGun": "0", "garanti": "2027-01-31"})"
                                    << "Bakım aralığı girilmedi · garanti 31.01.2027";
    QTest::newRow("son bakim yok") << R"({"bakimGun": 30})"
                                   << "Bakım her 30 gün · son — · sonraki —";
    // The time after the date is dropped, so 2026-03-05T10:00:00 reads 05.03.2026. A date without
    // two-digit month and day, such as 2026-4-4, is shown as a dash.
    QTest::newRow("uzun tarih")
        << R"({"bakimGun": 30, "sonBakim": "2026-03-05T10:00:00", "sonrakiBakim": "2026-4-4"})"
        << "Bakım her 30 gün · son 05.03.2026 · sonraki —";
  }
  void metinler() {
    QFETCH(QString, makine);
    QFETCH(QString, bakim);
    QCOMPARE(stok_makineler::bakimSatiri(kiralama_arka::makine(Json::parse(makine.toStdString()))), bakim);
  }

  void aylar() {
    // The list runs backwards from the month of the given day and includes it: 24 entries from
    // January 2026 end at February 2024, not January 2024. The fixed date keeps the expected
    // values independent of today.
    const QStringList l = stok_makineler::aylar(QDate(2026, 1, 15));
    QCOMPARE(l.size(), 24);
    QCOMPARE(l.first(), QStringLiteral("2026-01"));
    QCOMPARE(l[1], QStringLiteral("2025-12"));
    QCOMPARE(l.last(), QStringLiteral("2024-02"));
    QCOMPARE(stok_makineler::ayEtiketi(l.first()), QStringLiteral("Ocak 2026"));
    QCOMPARE(stok_makineler::ayEtiketi(l.last()), QStringLiteral("Şubat 2024"));
    // Sums the kinds other than "bakim": 150 + 50 = 200, with the 400 left out. When no other kind
    // is present the result is a dash, not "0 TL".
    QCOMPARE(stok_makineler::digerGider(kiralama_arka::raporSatiri(
                 j(R"({"turler": {"bakim": 400, "parca": 150, "temizlik": 50}})"))),
             QStringLiteral("200 TL"));
    QCOMPARE(stok_makineler::digerGider(kiralama_arka::raporSatiri(j(R"({"turler": {"bakim": 400}})"))),
             QStringLiteral("—"));
    // What stands before the "MAKINE:" mark goes away together with the spaces after it. In the
    // next case the mark follows a line break, and the text stays whole.
    QCOMPARE(stok_makineler::hataMetni(QStringLiteral("x MAKINE:  Ad gerekli")),
             QStringLiteral("Ad gerekli"));
    QCOMPARE(stok_makineler::hataMetni(QStringLiteral("Ad gerekli\nMAKINE: y")),
             QStringLiteral("Ad gerekli\nMAKINE: y"));
  }

  void makineEkle() {
    AcikMakineler s;
    // The machines and the catalogue arrive as separate answers, so both are awaited. has_value()
    // tells a list that has been read, even an empty one, from one still on its way.
    QVERIFY(bekleKosul([&] { return s->makineler().has_value() && s->katalog().size() == 2; }));
    QVERIFY(bekleYanitlar());
    // Of the three employees one has a leaving date and one an empty name, so only Ali Usta can be
    // chosen as responsible.
    QCOMPARE(s->calisanlar().size(), qsizetype(1));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("makine_katalogu"))[0]["govde"]),
             QStringLiteral(R"({"profil":"restoran"})"));
    // The warnings strip: name and text, the urgent one first.
    auto *acil = s->govde()->findChild<QLabel *>(QStringLiteral("acilUyari"));
    QVERIFY(acil);
    QCOMPARE(acil->text(), QStringLiteral("Fritöz 1: Bakım gecikti"));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("makineEkle")));
    QLineEdit *tur = s->alan(QStringLiteral("tur"));
    // The form has to be on screen before it can take the focus and the key strokes.
    QVERIFY(bekleKosul([&] { return tur->isVisible(); }));
    tur->setFocus();
    QTest::keyClicks(tur, QStringLiteral("Fr"));
    // The name follows what the type put there, not its first letter.
    QCOMPARE(s->alan(QStringLiteral("ad"))->text(), QStringLiteral("Fr"));
    // "Fırın" does not begin with "Fr" and is still offered, so the suggestions are not limited to
    // types starting with the typed letters.
    QVERIFY(s->turOnerileri().contains(QStringLiteral("Fırın")));
    // Choosing from the catalogue replaces the half-typed type and fills the place and the
    // maintenance interval from the entry. The name is still following the type at this point, so
    // it changes too.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("katalog_Fritöz")));
    QCOMPARE(tur->text(), QStringLiteral("Fritöz"));
    QCOMPARE(s->alan(QStringLiteral("ad"))->text(), QStringLiteral("Fritöz"));
    QCOMPARE(s->alan(QStringLiteral("yer"))->text(), QStringLiteral("Mutfak"));
    QCOMPARE(s->alan(QStringLiteral("bakimGun"))->text(), QStringLiteral("30"));
    // A name typed by the user stays.
    QTest::keyClicks(s->alan(QStringLiteral("ad")), QStringLiteral(" 2"));
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("katalog_Fırın")));
    QCOMPARE(s->alan(QStringLiteral("ad"))->text(), QStringLiteral("Fritöz 2"));
    QCOMPARE(s->alan(QStringLiteral("yer"))->text(), QStringLiteral("Mutfak"));
    // The decimal comma becomes a point on the way out: the call carries the text "1250.50", not a
    // number.
    s->alan(QStringLiteral("alisBedeli"))->setText(QStringLiteral("1250,50"));
    // The groups are split at the commas, trimmed, and the blank pieces dropped, so this input
    // leaves just Patates and Kızartma.
    s->alan(QStringLiteral("urunGruplari"))->setText(QStringLiteral(" Patates, ,Kızartma ,"));
    // Holds back the answer to one makine_kaydet call for 400 ms, so the first save is still under
    // way when the second one starts below.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 400}, {"adet", 1}, {"icerir", "makine_kaydet"}});
    tikla(s->kaydetDugmesi());
    // The second save calls the method directly, so a disabled button could not be what stops it;
    // the page itself must turn it away. The single makine_kaydet call counted below proves that
    // it did.
    bilesenler::arkada(s->kaydet(), s.w.get());
    QVERIFY(bekleKosul([&] { return s->bilgiMetni() == QStringLiteral("Makine kaydedildi."); }));
    // One load came from opening the page and the second from the save, which reads the list
    // again.
    QVERIFY(bekleKosul([&] { return s->yuklemeSayisi() == 2; }));
    const Json c = ortam.cagrilar(QStringLiteral("makine_kaydet"));
    QCOMPARE(c.size(), size_t(1));
    const Json &v = c[0]["govde"]["v"];
    // A null id marks a new machine; the existing one in the scenario has id 4.
    QCOMPARE(c[0]["govde"]["id"], Json(nullptr));
    // The order is part of the check, so a field added to the form or moved within it has to be
    // changed here as well.
    QCOMPARE(makineAnahtarlari(v),
             (QStringList{"alisTarihi", "garanti", "sonBakim", "sorumluId", "durum", "ad", "tur", "yer",
                          "marka", "model", "seriNo", "alisBedeli", "bakimGun", "urunGruplari", "notu"}));
    QCOMPARE(yazi(v["urunGruplari"]), QStringLiteral(R"(["Patates","Kızartma"])"));
    QCOMPARE(yazi(v["alisBedeli"]), QStringLiteral(R"("1250.50")"));
    // The type comes from the last catalogue choice although the name still says Fritöz. The state
    // "calisiyor" was never entered and is the form's starting value.
    QCOMPARE(yazi(v["tur"]), QStringLiteral(R"("Fırın")"));
    QCOMPARE(yazi(v["durum"]), QStringLiteral(R"("calisiyor")"));
    QVERIFY(!s->formId().has_value());
  }

  // One page is used from start to end, and the calls are counted over the whole test. The history
  // opened first stays open while the record is saved, and the count of two makine_kayitlari calls
  // rests on that.
  void kayitVeRaporlar() {
    AcikMakineler s;
    QVERIFY(bekleKosul([&] { return s->makineler().has_value(); }));
    QVERIFY(bekleYanitlar());
    // Editing opens the stored values; a price of 0 as an empty field.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("makineDuzenle")));
    // The scenario stores 0 as the purchase price, and the field shows nothing rather than "0".
    QCOMPARE(s->alan(QStringLiteral("alisBedeli"))->text(), QString());
    QCOMPARE(s->alan(QStringLiteral("urunGruplari"))->text(), QStringLiteral("Patates, Kızartma"));
    QCOMPARE(s->formDegeri(QStringLiteral("durum")), QStringLiteral("arizali"));
    // Leaves the edit form without saving.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("makineVazgec")));
    // The history.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("gecmis")));
    // The label exists only once the answer is shown, so its appearance is the sign that the
    // history has been read.
    QVERIFY(bekleKosul(
        [&] { return s->govde()->findChild<QLabel *>(QStringLiteral("kayitBilgisi")) != nullptr; }));
    QCOMPARE(s->govde()->findChild<QLabel *>(QStringLiteral("kayitBilgisi"))->text(),
             QStringLiteral("01.03.2026 · 450 TL · 120 dk duruş"));
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("makine_kayitlari"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","makine":4,"gun":730})"));
    // A repaired failure booked as a part: the flag goes along.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitEkle")));
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitTuru_ariza")));
    // The tick box belongs to the failure kind. Choosing "parca" below removes it, so this pointer
    // must not be used after that click; the check there searches again instead.
    auto *onarildi = s->govde()->findChild<QCheckBox *>(QStringLiteral("onarildi"));
    QVERIFY(onarildi);
    QVERIFY(bekleKosul([&] { return onarildi->isVisible(); }));
    onarildi->click();
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("kayitTuru_parca")));
    QVERIFY(!s->govde()->findChild<QCheckBox *>(QStringLiteral("onarildi")));
    // The comma turns into a point and no zero is added, so "250,5" is sent as "250.5".
    s->kayitAlani(QStringLiteral("tutar"))->setText(QStringLiteral("250,5"));
    tikla(s->kayitKaydetDugmesi());
    QVERIFY(bekleKosul([&] { return !s->bilgiMetni().isEmpty(); }));
    QCOMPARE(s->bilgiMetni(), QStringLiteral("Parça kaydedildi; muhasebeye gider yazıldı."));
    QVERIFY(bekleYanitlar());
    const Json k = ortam.cagrilar(QStringLiteral("makine_kaydi_ekle"));
    QCOMPARE(k.size(), size_t(1));
    QCOMPARE(k[0]["govde"]["makine"], Json(4));
    // v refers into k, which therefore has to stay alive for the checks that follow.
    const Json &v = k[0]["govde"]["v"];
    QCOMPARE(makineAnahtarlari(v),
             (QStringList{"tur", "tarih", "tutar", "servis", "durusDk", "aciklama", "onarildi"}));
    QCOMPARE(yazi(v["tutar"]), QStringLiteral(R"("250.5")"));
    QCOMPARE(v["onarildi"], Json(true));
    // The test enters no date; the record form starts with the current day.
    QCOMPARE(json::metin(v["tarih"]), stok_ortak::gunMetni(QDate::currentDate()));
    // This machine's history is read again after the machines.
    QCOMPARE(ortam.cagrilar(QStringLiteral("makine_kayitlari")).size(), size_t(2));

    // The report and the comparison.
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("aylikRapor")));
    QVERIFY(bekleKosul([&] { return s->rapor().has_value(); }));
    // The month is the first seven characters of today's date in year-first form, as 2026-03-05
    // gives 2026-03.
    QCOMPARE(
        yazi(ortam.cagrilar(QStringLiteral("makine_raporu"))[0]["govde"]),
        QStringLiteral(R"({"f":"F1","ay":"%1"})").arg(stok_ortak::gunMetni(QDate::currentDate()).left(7)));
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("kiyas")));
    QVERIFY(bekleKosul([&] { return s->kiyas().has_value(); }));
    // Of the three rows only Fritöz is marked, with 4 failures against 2.5. Fırın has 3 against 2,
    // and Ocak has no sector figures, yet both still get a row in the next check.
    QCOMPARE(s->govde()->findChildren<QLabel *>(QStringLiteral("sektorUstu")).size(), 1);
    QCOMPARE(s->govde()->findChildren<QWidget *>(QStringLiteral("kiyasSatiri")).size(), 3);
    // A row's top-line rule names the row itself; a rule for another name leaves it a boxed card.
    for (auto *satir : s->govde()->findChildren<QWidget *>(QStringLiteral("kiyasSatiri")))
      QVERIFY2(satir->styleSheet().contains(QStringLiteral("#kiyasSatiri")), qPrintable(satir->styleSheet()));
  }

  // The assets' first list read, on the machines page and the vehicles page
  // alike: its failure in the kind's words in the list's place, with
  // "Yeniden dene", which reads again and shows the cards.
  void ilkOkumaHatasi_data() {
    // The page travels through the table as an int and is cast back to Sayfa when it is opened.
    // "hata" is the server's message with its mark, and "metin" is what the user sees, with the
    // mark removed.
    QTest::addColumn<int>("sayfa");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("kart");
    QTest::newRow("makineler") << int(Sayfa::makineler) << "makinelerim"
                               << "MAKINE: Makineler okunamadı"
                               << "Makineler okunamadı"
                               << "makineKarti";
    QTest::newRow("araçlar") << int(Sayfa::araclar) << "araclarim"
                             << "ARAC: Araçlar okunamadı"
                             << "Araçlar okunamadı"
                             << "aracKarti";
  }
  void ilkOkumaHatasi() {
    QFETCH(int, sayfa);
    QFETCH(QString, yordam);
    QFETCH(QString, hata);
    QFETCH(QString, metin);
    QFETCH(QString, kart);
    // The vehicles' list, which this scenario lacks; the failure goes first.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"},
                                  {"ad", "araclarim"},
                                  {"cevap", j(R"([{"id": 3, "plaka": "34ABC123", "tur": "otomobil"}])")}});
    // With "adet" 1 the failure answers one call only; the next read of the same procedure gets
    // the ordinary list, which is what lets the retry succeed.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"adet", 1}, {"hata", {{"message", json::ss(hata)}}}});
    Isletme i(QStringLiteral("F1"));
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(static_cast<Sayfa>(sayfa), i));
    w->resize(1200, 900);
    w->show();
    OkumaDurumu *d = basarisizOkuma(w.get(), QStringLiteral("demirbasOkuma"));
    QVERIFY(d);
    QCOMPARE(d->metin(), metin);
    // A failed read must not leave a card beside the message.
    QVERIFY(w->findChildren<QWidget *>(kart).isEmpty());
    tikla(d->yenidenDugmesi());
    // Both lists hold one item, so exactly one card is due. The message widget is gone by then,
    // and d must not be used after this wait.
    QVERIFY(bekleKosul([&] { return w->findChildren<QWidget *>(kart).size() == 1; }));
    QVERIFY(!w->findChild<OkumaDurumu *>(QStringLiteral("demirbasOkuma")));
    // One failed read and one asked for by the button: the page does not repeat a failed read by
    // itself.
    QCOMPARE(ortam.cagrilar(yordam).size(), size_t(2));
  }

  // A history closed before its read answered shows nothing of that answer,
  // and opened again it reads anew.
  void kapananGecmis() {
    AcikMakineler s;
    QVERIFY(bekleKosul([&] { return s->makineler().has_value(); }));
    QVERIFY(bekleYanitlar());
    // Only the first history call is delayed, by 800 ms, which leaves time to close the history
    // before its answer; the read after reopening is not held back.
    ortam.arka().aksaklik(Json{{"gecikme_ms", 800}, {"adet", 1}, {"icerir", "makine_kayitlari"}});
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("gecmis")));
    QVERIFY(bekleKosul([&] { return ortam.cagrilar(QStringLiteral("makine_kayitlari")).size() == 1; }));
    QCOMPARE(s->gecmisId(), std::optional<qint64>(4));
    // The same button closes an open history, and gecmisId() is empty at once, without waiting for
    // the answer.
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("gecmis")));
    QVERIFY(!s->gecmisId());
    // The late answer has to arrive and the queued events have to run first; checked earlier, the
    // empty history would prove nothing.
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleSiradakiler());
    QVERIFY(s->gecmis().isEmpty());
    QVERIFY(!s->govde()->findChild<QLabel *>(QStringLiteral("kayitBilgisi")));
    tikla(s->govde()->findChild<QPushButton *>(QStringLiteral("gecmis")));
    QVERIFY(bekleKosul(
        [&] { return s->govde()->findChild<QLabel *>(QStringLiteral("kayitBilgisi")) != nullptr; }));
    QCOMPARE(s->gecmis().size(), qsizetype(1));
  }

  void veriYeri() {
    AcikMakineler s;
    QVERIFY(bekleKosul([&] { return s->makineler().has_value(); }));
    // The current page and the settings anchor are shared values outside the widget. Starting from
    // makineler makes sure that the change to ayarlar comes from the button.
    panel::panelSayfasi().ayarla(Sayfa::makineler);
    tikla(s.w->findChild<QPushButton *>(QStringLiteral("veriYeri")));
    QCOMPARE(panel::panelSayfasi().deger(), Sayfa::ayarlar);
    QCOMPARE(ayarlar::ayarCapasi().deger(), QStringLiteral("veri-yeri"));
    // The anchor would outlive this page, so it is emptied again.
    ayarlar::ayarCapasi().ayarla(QString());
    QVERIFY(bekleYanitlar());
  }
};

QTEST_MAIN(TstMakineler)
#include "tst_makineler.moc"
