// The devices box against the stand-in: the device list and its texts, the
// rights editor's rules (the on/off rule, the suggestions, the collapse of
// the lists to "all"), approving a waiting computer and setting it up as a
// register and waiter screen, and becoming the main device by password.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtTest>

#include "diyalog.h"
#include "ekranlar/oturum_kapisi.h"
#include "isletme_ayar/cihazlarim.h"
#include "ortak/ayar_parcalari/isletme_ayar_cihazlar.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/hatalar.h"
#include "tema/tema.h"
#include "tikla.h"
#include "zemvar/cihaz.h"
#include "zemvar/cihaz_ekrani.h"

using destek::j;

namespace {

// Base answer for the whole suite: the main device, an approved one and a waiting one, out of a
// limit of five. Tests lean on its details: anaCihazOl edits entries 0 and 1 by position, liste
// expects the null under "eski" to vanish, and PC-3 has no "ad" so that the fallback name shows.
// Reordering or tidying the entries breaks those tests.
const char *const kCihazListesi = R"({"buAna": true, "sinir": 5, "cihazlar": [
  {"cihaz": "PC-ANA", "ad": "Kasa PC", "durum": "ana", "bu": true, "tur": "windows", "sonGorulme": 1700000000000},
  {"cihaz": "PC-2", "ad": "Salon", "durum": "onayli", "tur": "windows", "kullanimlar": ["mutfak"],
   "kullanimAd": "Mutfak ekranı", "kasaNo": 1, "bolumler": ["/panel/siparisler", "/panel/mutfak"],
   "ozellikler": {"sSatis": "salt", "buyukYazi": true, "ks_stok": true, "eski": null}},
  {"cihaz": "PC-3", "durum": "bekliyor", "tur": "windows", "ayarlanmadi": true}
]})";

// Builds the backend's starting state: one user who can sign in, and one canned answer per call
// name. A test that needs another answer sets it over this one with cevapAyarla. The three
// profiles F1 to F3 matter to liste, where unticking F2 must leave exactly F1 and F3.
Json cihazSenaryosu() {
  Json s = j(R"({"kullanicilar": [{"id": "8b7a1c55-0000-4000-8000-000000000001", "email": "sahip@t.test",
                                    "sifre": "sifre123"}],
    "rpc": {
      "isletme_profillerim": {"cevap": [{"kod": "F1", "ad": "Merkez", "ana": true}, {"kod": "F2", "ad": "Şube"},
                                        {"kod": "F3", "ad": "Depo"}]},
      "isletme_profilim": {"cevap": {"profil": "restoran"}},
      "cihaz_ekran_secenekleri": {"cevap": [
        {"kod": "kasa", "ad": "Kasa", "simge": "💰", "dolu": 1, "sinir": 2},
        {"kod": "garson", "ad": "Garson", "simge": "🧑", "dolu": 2, "sinir": 2},
        {"kod": "mutfak", "ad": "Mutfak ekranı", "simge": "🍳", "dolu": 0, "sinir": 2}]},
      "sirket_cihazlarim": {"cevap": []},
      "guvenlik_durumu": {"cevap": {"turler": {"gaz": "Gaz dedektörü"}, "cihazlar": [], "olaylar": []}}
    }})");
  // Taken from the constant instead of being written into the text above, so the first list a box
  // reads and the changed lists from listeIle start from the same data.
  s["rpc"]["cihazlarim"] = {{"cevap", j(kCihazListesi)}};
  return s;
}

// A null card or a missing label gives the text "<yok>", so a comparison fails with a readable
// difference instead of crashing on a null pointer.
QString ikinci(QWidget *kart) {
  auto *l = kart ? kart->findChild<QLabel *>(QStringLiteral("ikinciSatir")) : nullptr;
  return l ? l->text() : QStringLiteral("<yok>");
}

// Looks a right up by its key within one device kind's group. The result of grup is dereferenced
// directly, so tur must name an existing group. Callers get a reference to the group's entry and
// not a copy.
const cihaz_yetkisi::Ozellik &ozellikBul(const QString &tur, const QString &k) {
  for (const auto &o : cihazlarim::grup(tur)->ozellikler)
    if (o.k == k) return o;
  // There is no sensible reference to return for an unknown key, so a mistyped key ends the whole
  // test program here instead of failing a single row.
  qFatal("ozellik yok");
}

// The list answer with one device changed (the answer of a step).
Json listeIle(const QString &cihaz, const Json &degisiklik) {
  // Parsed afresh on each call, so changes do not add up from one step to the next: a later answer
  // has to repeat "durum": "onayli" or PC-3 would be waiting again. Given keys overwrite or are
  // added and the others stay, which is why PC-3 keeps its "ayarlanmadi". An unknown code gives
  // the list unchanged.
  Json l = j(kCihazListesi);
  for (Json &c : l["cihazlar"])
    if (c["cihaz"] == cihaz.toStdString())
      for (auto it = degisiklik.begin(); it != degisiklik.end(); ++it) c[it.key()] = it.value();
  return l;
}

// Taps a device card once every answer has landed: a late answer redraws
// the cards and would leave the pointer on one going away.
// Taps a device card and waits for the reads the tap starts: the detail is
// drawn again when they answer, so its buttons are taken only after them.
void kartaTikla(QWidget &kutu, const char *cihaz) {
  // QVERIFY returns only from this helper. If the wait fails, the failure is recorded but the
  // calling test goes on with its next line, so the first reported failure is the one to read.
  QVERIFY(bekleYanitlar());
  tikla(kutu.findChild<QWidget *>(QStringLiteral("cihaz:") + QLatin1String(cihaz)));
  QVERIFY(bekleYanitlar());
}

}  // namespace

// One signed-in environment serves the whole class: it is built once in initTestCase, while init
// and cleanup run around every test and every data row. Each test creates its own box or chooser
// on the stack and sets special answers before the action that asks for them.
class TstCihazlarim : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  void initTestCase() {
    // The machine's code is fixed first, before the device state is reset and the session is set
    // up. Every request body compared below expects "PC-ANA", which is also the code of the first
    // entry in the list, so the tests do not depend on the computer they run on.
    Cihaz::makineKaynaklariAyarla([] { return QStringLiteral("PC-ANA"); }, {});
    Cihaz::sifirla();
    ortam_.kur(cihazSenaryosu(), QStringLiteral("sahip@t.test"));
  }
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  // The on/off rule on a default-on and a default-off key.
  void acik_data() {
    // "deger" holds JSON text, except for the marker "yok", which means that the key is missing
    // from the map.
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<bool>("acik");
    // The last two values tell the two defaults apart. For the default-on sSatis everything but
    // false counts as on, so "salt" and a missing key give true. For the default-off buyukYazi
    // only true counts, so the same two values give false.
    for (const char *d : {"true", "false", "\"salt\"", "yok"}) {
      // Wrapped in QByteArray so that the characters are compared; comparing two char pointers
      // would compare addresses.
      const bool dogru = QByteArray(d) == "true";
      const bool yanlis = QByteArray(d) == "false";
      QTest::addRow("sSatis %s", d) << "kasa"
                                    << "sSatis" << d << !yanlis;
      QTest::addRow("buyukYazi %s", d) << "mutfak"
                                       << "buyukYazi" << d << dogru;
    }
  }
  void acik() {
    QFETCH(QString, tur);
    QFETCH(QString, k);
    QFETCH(QString, deger);
    QFETCH(bool, acik);
    // Starts as an empty object and not as null, so the "yok" rows pass a real map without the
    // key. The marker must not reach the parser, since it is not valid JSON and parsing would
    // throw.
    Json m = Json::object();
    if (deger != QLatin1String("yok")) m[k.toStdString()] = Json::parse(deger.toStdString());
    QCOMPARE(cihazlarim::acik(ozellikBul(tur, k), m), acik);
    // The device rights of the running computer answer by the same rule.
    Json yetki{{"ana", false}, {"ozellikler", m}};
    QCOMPARE(cihaz_yetkisi::dugmeAcik(std::optional<Json>(yetki), false, k), acik);
  }

  void oneriVeVarsayilan() {
    // "Önerileni uygula" for a waiter: the off suggestions stored, the on
    // ones equal to their default left out.
    const Json g = cihazlarim::onerileniUygula(Json::object(), QStringLiteral("garson"));
    // The whole object is compared, so a suggestion that equals its default and was stored all the
    // same would fail here as an extra key.
    QCOMPARE(g, j(R"({"sSatis": false, "sOdeme": false, "sIndirim": false, "sIkram": false, "sSil": false,
                      "sCekmece": false})"));
    // Turning a default-off button on stores true; off again removes it.
    const auto &b = ozellikBul(QStringLiteral("mutfak"), QStringLiteral("buyukYazi"));
    // The map goes from {} to {"buyukYazi": true} and back to {}. The change comes back as the
    // return value, so the result has to be kept for the next step.
    Json m = cihazlarim::ozellikDegistir(Json::object(), b, true);
    QCOMPARE(m, j(R"({"buyukYazi": true})"));
    QCOMPARE(cihazlarim::ozellikDegistir(m, b, false), Json::object());
    // Keys outside the suggestions stay.
    QCOMPARE(cihazlarim::onerileniUygula(j(R"({"ks_stok": true, "sFis": false})"),
                                         QStringLiteral("garson"))["ks_stok"],
             Json(true));
  }

  void listeDaralir() {
    const QStringList hepsi{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3")};
    // An empty optional stands for "all" and a list for a restriction. Taking F2 out of "all" has
    // to spell out the rest, F1 and F3; putting it back completes the set.
    const auto iki = cihazlarim::listeDegistir(std::nullopt, hepsi, QStringLiteral("F2"), false);
    QCOMPARE(iki, std::optional<QStringList>(QStringList{QStringLiteral("F1"), QStringLiteral("F3")}));
    // The complete set must come back as the empty optional and not as a list of three codes, so
    // that "all" has a single form.
    QCOMPARE(cihazlarim::listeDegistir(iki, hepsi, QStringLiteral("F2"), true), std::nullopt);
  }

  void kartSatiri_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("satir");
    // Every part of the line at once. The order of the output is fixed and does not follow the
    // order of the keys: "kullanimAd" stands before "saltOkunur" and after "yalnizOnay". The
    // section part is the length of the array, here 2.
    QTest::newRow("hepsi") << R"({"durum": "onayli", "ayarlanmadi": true, "kasaNo": 2, "yalnizOnay": true,
                                 "kullanimAd": "Kasa", "saltOkunur": true, "bolumler": ["a", "b"]})"
                           << "Onaylı · ayarlanmadı · Kasa 2 · yalnız onay · Kasa · salt okunur · 2 bölüm";
    // "bolumler" as text and not as an array adds no section part, so the status stands alone.
    QTest::newRow("bekliyor") << R"({"durum": "bekliyor", "bolumler": "hepsi"})"
                              << "Onay bekliyor";
    // A status without a text of its own is shown as it was sent, not dropped.
    QTest::newRow("bilinmeyen durum") << R"({"durum": "askida"})"
                                      << "askida";
  }
  void kartSatiri() {
    QFETCH(QString, girdi);
    QFETCH(QString, satir);
    QCOMPARE(cihazlarim::kartIkinciSatir(Json::parse(girdi.toStdString())), satir);
  }

  // A screen kind is kept as the pill shows it: the counts in the text form
  // sent, a missing name as none; entries that are no map and an answer that
  // is no list give nothing.
  void ekranSecenekleri_data() {
    // Each option is flattened to "kod|ad|simge|dolu|sinir", so a row can be compared as plain
    // text.
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QStringList>("okunan");
    QTest::newRow("hepsi") << R"([{"kod": "kasa", "ad": "Kasa", "simge": "💰", "dolu": 1, "sinir": 2}])"
                           << QStringList{"kasa|Kasa|💰|1|2"};
    // Two of the four entries survive. The text "3" is kept as it is, a missing icon, count or
    // limit becomes empty, and a missing name and a null name are both read as no name. The number
    // 7 and the text "x" are skipped without ending the read.
    QTest::newRow("adsiz ve eksik")
        << R"([{"kod": "mutfak", "dolu": "3"}, 7, "x", {"kod": "garson", "ad": null}])"
        << QStringList{"mutfak|-||3|", "garson|-|||"};
    QTest::newRow("liste degil") << R"({"kod": "kasa"})" << QStringList{};
  }
  void ekranSecenekleri() {
    QFETCH(QString, cevap);
    QFETCH(QStringList, okunan);
    QStringList l;
    // The dash marks a name that is absent, which keeps it apart from a name that is present but
    // empty.
    for (const auto &s : isletme_ayar_arka::ekranSecenekleriOku(Json::parse(cevap.toStdString())))
      l << QStringList{s.kod, s.ad.value_or(QStringLiteral("-")), s.simge, s.dolu, s.sinir}.join(
          QLatin1Char('|'));
    QCOMPARE(l, okunan);
  }

  void tarihSaat_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("metin");
    const qint64 t = 1700000000000;
    // The expected text is put together with the theme's own helpers instead of being written out,
    // so the row holds whatever date format or time zone the test computer uses.
    const QString tam = tema::tarihMetni(t) + QLatin1Char(' ') + tema::saatMetni(t);
    // Only a number above zero is a time. Zero, a negative number, null and even a correct time
    // sent as text all give the dash.
    QTest::newRow("sifir") << "0"
                           << "-";
    QTest::newRow("eksi") << "-5"
                          << "-";
    QTest::newRow("metin") << "\"1700000000000\""
                           << "-";
    QTest::newRow("yok") << "null"
                         << "-";
    // A fractional number is accepted and reads as the same date and time as the whole one.
    QTest::newRow("kesirli") << "1700000000000.9" << tam;
  }
  void tarihSaat() {
    QFETCH(QString, deger);
    QFETCH(QString, metin);
    QCOMPARE(isletme_ayar_cihazlar::tarihSaat(Json::parse(deger.toStdString())), metin);
  }

  void cihazHataMetni_data() {
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QString>("metin");
    // Everything up to and including the marker is cut, along with the spaces after it, even when
    // other words stand before it on the first line.
    QTest::newRow("oncesinde sozler") << "hata oldu CIHAZ:   Sınır doldu"
                                      << "Sınır doldu";
    // A marker on a later line is not cut: the message stays whole, line break included.
    QTest::newRow("ikinci satirda") << "Bir sorun\nCIHAZ: Sınır doldu"
                                    << "Bir sorun\nCIHAZ: Sınır doldu";
    QTest::newRow("basta kod") << "CIHAZ: Sınır doldu"
                               << "Sınır doldu";
    // The key in the brackets is replaced by the label the user sees on that button, so sSatis
    // reads as "Kasa satışı (Nakit / Kart)".
    QTest::newRow("dugme adi") << "Yetki yok (düğme yetkisi: sSatis)"
                               << "Yetki yok: “Kasa satışı (Nakit / Kart)” düğmesi";
  }
  void cihazHataMetni() {
    QFETCH(QString, mesaj);
    QFETCH(QString, metin);
    // The function takes a caught exception, so the error is wrapped in an exception pointer
    // without having to be thrown first.
    const auto h = std::make_exception_ptr(VeritabaniHatasi(400, QStringLiteral("P0001"), mesaj));
    QCOMPARE(isletme_ayar_cihazlar::cihazHataMetni(h), metin);
  }

  // One long walk through a single box: the cards, the main device's detail, then PC-2 with its
  // rights, profiles and sections. The state carries over, so a step moved or removed changes what
  // the later ones find.
  void liste() {
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    // The list arrives through the event loop. The waiting form of the check keeps that loop
    // running; a plain check would look before the answer is in.
    QTRY_VERIFY(kutu.liste().has_value());
    // Three entries of which one waits: two in the count.
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("baslik"))->property("sayim").toString(),
             QStringLiteral("(2/5)"));
    // This entry has no "ad", so its first line falls back to the general word for a device.
    auto *adsiz = kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-3"));
    QVERIFY(adsiz);
    QCOMPARE(adsiz->findChild<QLabel *>(QStringLiteral("ilkSatir"))->text(), QStringLiteral("Cihaz"));
    QCOMPARE(ikinci(adsiz), QStringLiteral("Onay bekliyor · ayarlanmadı"));
    QCOMPARE(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-ANA"))
                 ->findChild<QLabel *>(QStringLiteral("ilkSatir"))
                 ->text(),
             QStringLiteral("Kasa PC (bu cihaz)"));
    QCOMPARE(ikinci(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-2"))),
             QStringLiteral("Onaylı · Kasa 1 · Mutfak ekranı · 2 bölüm"));
    // The list says "buAna": true, so the label that is shown on other devices must be absent.
    // anaCihazOl checks the opposite case.
    QVERIFY(!kutu.findChild<QLabel *>(QStringLiteral("yalnizAna")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihazlarim"))[0]["govde"], j(R"({"cihaz": "PC-ANA"})"));
    // The main device's own entry: the note and no action row.
    kartaTikla(kutu, "PC-ANA");
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("ayrinti")));
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("not"))->text(),
             QStringLiteral("Ana cihaz bütün profilleri ve bölümleri görür; kısıtlanamaz."));
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("islemSatiri")));
    // PC-2: the working copies from its entry, null values left out.
    kartaTikla(kutu, "PC-2");
    QTRY_COMPARE(kutu.secili(), std::optional<QString>(QStringLiteral("PC-2")));
    QCOMPARE(kutu.ozellikler(), j(R"({"sSatis": "salt", "buyukYazi": true, "ks_stok": true})"));
    QCOMPARE(kutu.adAlani()->text(), QStringLiteral("Salon"));
    QCOMPARE(kutu.adAlani()->placeholderText(), QStringLiteral("ör. Muhasebe, Mutfak, Kurye tableti"));
    // The screen kinds come from a call of their own, so they are waited for separately from the
    // selection.
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("ekran:kasa")));
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("ekranTuru"))->property("not").toString(),
             QStringLiteral("(her türde en çok 2 cihaz)"));
    // A kitchen screen: its buttons box, its station and the shortcuts.
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_mutfak")));
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("kisayolKutusu")));
    auto *ist = kutu.findChild<QLineEdit *>(QStringLiteral("istasyon"));
    // Typed key by key, as a user would do it. Three spaces count as no station, so the key must
    // not appear in the working copy at all.
    QTest::keyClicks(ist, QStringLiteral("   "));
    QVERIFY(!kutu.ozellikler().contains("istasyon"));
    // Without this the new text would be typed behind the three spaces and the comparison below
    // would fail.
    ist->clear();
    QTest::keyClicks(ist, QStringLiteral(" Izgara "));
    // The working copy keeps the text exactly as typed, outer spaces included; only a text of
    // nothing but spaces is left out.
    QCOMPARE(kutu.ozellikler()["istasyon"], Json(" Izgara "));
    // The profiles: unticking one leaves two codes, ticking it back all.
    kutu.profilDegistir(QStringLiteral("F2"), false);
    QCOMPARE(kutu.profiller(),
             std::optional<QStringList>(QStringList{QStringLiteral("F1"), QStringLiteral("F3")}));
    kutu.profilDegistir(QStringLiteral("F2"), true);
    QCOMPARE(kutu.profiller(), std::nullopt);
    // The sections: closed chooser ignores taps; all 25 back reads "(hepsi)".
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("bolumBasligi"))->text(),
             QStringLiteral("Görebileceği bölümler (2)"));
    // PC-2 starts with two sections, so only those it lacks are added, one by one. bolumDegistir
    // toggles the same working copy that the heading counts.
    for (const auto &b : cihazlarim::bolumler())
      if (!kutu.bolumlerKopya()->contains(b.first)) kutu.bolumDegistir(b.first, true);
    // As with the profiles, the complete set collapses to the empty optional, not to a list with
    // every path in it.
    QCOMPARE(kutu.bolumlerKopya(), std::nullopt);
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("bolumBasligi"))->text(),
             QStringLiteral("Görebileceği bölümler (hepsi)"));
    // Tapping the selected card again deselects it.
    kartaTikla(kutu, "PC-2");
    QTRY_VERIFY(!kutu.secili().has_value());
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("ayrinti")));
  }

  // The list's failure, its code taken off, shows once: in the read state,
  // in place of "Yükleniyor…".
  void listeOkunamaz() {
    // Set before the box exists, so that its very first read already meets the error.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "cihazlarim", "hata": {"message": "CIHAZ: Cihaz tanınmadı"}})"));
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_COMPARE(kutu.hata(), QStringLiteral("Cihaz tanınmadı"));
    QVERIFY(!kutu.liste().has_value());
    auto *okuma = kutu.findChild<OkumaDurumu *>(QStringLiteral("cihazOkuma"));
    QVERIFY(okuma);
    QCOMPARE(okuma->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(okuma->metin(), QStringLiteral("Cihaz tanınmadı"));
    // The count must end at exactly one: zero would mean the failure is not shown, two that it
    // appears both in the read state and somewhere else in the box.
    int ayni = 0;
    // isVisibleTo asks whether a label would show inside the box, so labels that were hidden but
    // not deleted do not count.
    for (auto *l : kutu.findChildren<QLabel *>()) {
      QVERIFY(!(l->text() == QStringLiteral("Yükleniyor…") && l->isVisibleTo(&kutu)));
      if (l->text() == QStringLiteral("Cihaz tanınmadı") && l->isVisibleTo(&kutu)) ++ayni;
    }
    QCOMPARE(ayni, 1);
  }

  // A failed first read of the list (a server error, a dropped connection)
  // shows its failure with "Yeniden dene", never "Yükleniyor…" for ever;
  // pressed once the backend answers again, it brings the devices.
  void ilkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void ilkOkumaHatasi() {
    ortam_.okumaHatasiKur("cihazlarim", 20);
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    // Looked up again on each use, because the box may replace or delete this widget when it
    // redraws. After the successful retry it must be gone, so a stored pointer could be left
    // dangling.
    const auto okuma = [&kutu] { return kutu.findChild<OkumaDurumu *>(QStringLiteral("cihazOkuma")); };
    QVERIFY(bekleKosul([&] { return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!okuma()->metin().isEmpty());
    QVERIFY(okuma()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    QVERIFY(!kutu.liste().has_value());
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("cihazKartlari")));
    // Lets everything still on its way arrive before the failure is lifted, so an answer from the
    // failing phase cannot land in the middle of the retry.
    QVERIFY(bekleYanitlar());

    // Back to working answers before the button is pressed, since the press sends the read at
    // once.
    ortam_.sifirla();
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul([&] { return kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-2")) != nullptr; }));
    QVERIFY(kutu.liste().has_value());
    // The read state belongs to loading and failure only; with the list there it has been removed,
    // not just emptied.
    QVERIFY(!okuma());
    QVERIFY(kutu.hata().isEmpty());
  }

  // A waiting computer approved, given "kasa" and "garson", the waiter's
  // suggestions applied and saved, and register 2 set.
  void bekleyeniKasaYap() {
    // The steps build on each other: approve, choose the kinds, apply and save the buttons, set
    // the register. Each answer is set just before the tap that asks for it, and most of these
    // calls answer with the whole list, which the box then shows.
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-3")));
    kartaTikla(kutu, "PC-3");
    QTRY_VERIFY(kutu.findChild<QPushButton *>(QStringLiteral("islem:ekle")));
    QVERIFY(kutu.findChild<QPushButton *>(QStringLiteral("islem:reddet")));
    // A waiting device has no register number box.
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("kasaNoKutusu")));
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_islemi"},
         {"cevap", listeIle(QStringLiteral("PC-3"), j(R"({"durum": "onayli", "ad": "Kasa 2"})"))}});
    // The control call ran the event loop: the options may have redrawn.
    QVERIFY(bekleYanitlar());
    // The button is looked up here and not kept from the check above, since a redraw in between
    // would have deleted it.
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("islem:ekle")));
    // The register box is missing while the device waits, so its appearance shows that the answer
    // was taken in and the detail drawn again.
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("kasaNoKutusu")));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_islemi"))[0]["govde"],
             j(R"({"benim": "PC-ANA", "hedef": "PC-3", "islem": "ekle"})"));
    QCOMPARE(kutu.secili(), std::optional<QString>(QStringLiteral("PC-3")));
    // "kasa", then "garson" (a full kind is still sent).
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_kullanim_degistir"},
         {"cevap", listeIle(QStringLiteral("PC-3"), j(R"({"durum": "onayli", "kullanimlar": ["kasa"]})"))}});
    QTRY_VERIFY(kutu.findChild<QPushButton *>(QStringLiteral("ekran:kasa")));
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("ekran:kasa")));
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_kasa")));
    QCOMPARE(kutu.mesaj(), QStringLiteral("Ekran türü değişti; bölümler o ekrana göre ayarlandı."));
    // Set after the first tap was answered: the same call now gets a different answer, this time
    // with sections of its own.
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_kullanim_degistir"},
         {"cevap",
          listeIle(
              QStringLiteral("PC-3"),
              j(R"({"durum": "onayli", "kullanimlar": ["kasa", "garson"], "bolumler": ["/panel/siparisler"]})"))}});
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("ekran:garson")));
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_garson")));
    // Each request carries the full set of kinds and not just the one tapped. The second one sends
    // "kasa" again with "garson" added, so the order of the taps is kept.
    const Json degistir = ortam_.cagrilar(QStringLiteral("cihaz_kullanim_degistir"));
    QCOMPARE(degistir[0]["govde"]["kullanimlar"], j(R"(["kasa"])"));
    QCOMPARE(degistir[1]["govde"]["kullanimlar"], j(R"(["kasa", "garson"])"));
    // The backend's sections for the new usages replace the working copy.
    QCOMPARE(kutu.bolumlerKopya(),
             std::optional<QStringList>(QStringList{QStringLiteral("/panel/siparisler")}));
    // The two boxes share their keys.
    tikla(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_garson"))
              ->findChild<QPushButton *>(QStringLiteral("onerileniUygula")));
    // The button was pressed in the waiter's box, yet the register's box must show the change too,
    // because both draw from one map of rights.
    QTRY_COMPARE(kutu.ozellikler()["sSatis"], Json(false));
    auto *kasaSatis = kutu.findChild<QWidget *>(QStringLiteral("dugmeler_kasa"))
                          ->findChild<isletme_ayar_cihazlar::HapKutusu *>(QStringLiteral("ozellik:sSatis"));
    QVERIFY(!kasaSatis->secili());
    // What a box suggests is separate from what is stored: the register box goes on suggesting
    // sSatis as on, although the waiter's suggestion has just turned it off.
    QCOMPARE(kasaSatis->property("oneri").toString(), QStringLiteral("acik"));
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihaz_ozellik_kaydet"},
         {"cevap",
          listeIle(QStringLiteral("PC-3"), j(R"({"durum": "onayli", "kullanimlar": ["kasa", "garson"]})"))}});
    // Saved from the register's box on purpose. The request must still hold all six values that
    // came from the waiter's box, as either save button sends the shared map.
    tikla(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_kasa"))
              ->findChild<QPushButton *>(QStringLiteral("dugmeleriKaydet")));
    QTRY_COMPARE(kutu.mesaj(), QStringLiteral("Düğmeler kaydedildi; cihaz sayfayı yenileyince uygulanır."));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_ozellik_kaydet"))[0]["govde"],
             j(R"({"benim": "PC-ANA", "hedef": "PC-3", "ozellikler": {"sSatis": false, "sOdeme": false,
                   "sIndirim": false, "sIkram": false, "sSil": false, "sCekmece": false}})"));
    // Register 2: the number, then the list read again.
    ortam_.arka().istekleriTemizle();
    // This call answers with nothing, so the new number can only reach the screen through another
    // read of the list. That is why the list's answer is changed as well.
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihaz_kasa_no_ayarla"}, {"bos", true}});
    ortam_.arka().cevapAyarla(
        {{"tur", "rpc"},
         {"ad", "cihazlarim"},
         {"cevap", listeIle(QStringLiteral("PC-3"),
                            j(R"({"durum": "onayli", "kasaNo": 2, "kullanimlar": ["kasa", "garson"]})"))}});
    auto *kasaNo = kutu.findChild<QComboBox *>(QStringLiteral("kasaNo"));
    QVERIFY(kasaNo && kasaNo->isEnabled());
    // Setting the index from code does not make a combo box emit activated, which is kept for a
    // choice by the user. It is therefore emitted by hand. Index 2 stands for register 2, as the
    // request below shows.
    kasaNo->setCurrentIndex(2);
    Q_EMIT kasaNo->activated(2);
    QTRY_COMPARE(kutu.mesaj(),
                 QStringLiteral("Kasa 2 kaydedildi; cihaz yenileyince kasa açılış ekranı gelir."));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_kasa_no_ayarla"))[0]["govde"],
             j(R"({"benim": "PC-ANA", "hedef": "PC-3", "kasa_no": 2})"));
    // Exactly one read, counted from the point where the recorded requests were cleared.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihazlarim")).size(), 1u);
    // "ayarlanmadı" is still there because listeIle lays its changes over the base entry, and no
    // usage name appears because the answer gives only "kullanimlar".
    QTRY_COMPARE(ikinci(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-3"))),
                 QStringLiteral("Onaylı · ayarlanmadı · Kasa 2"));
    QCOMPARE(kutu.findChild<QComboBox *>(QStringLiteral("kasaNo"))->currentIndex(), 2);
  }

  // A refusal keeps the list, the selection and the working copies.
  void islemReddedilir() {
    // Stands in for the limit being enforced by the backend: the box sends the tap on a full kind
    // and has to cope with the refusal.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_kullanim_degistir",
                                    "hata": {"message": "CIHAZ: Bu türde en çok 2 cihaz olabilir."}})"));
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-2")));
    kartaTikla(kutu, "PC-2");
    QTRY_VERIFY(kutu.findChild<QPushButton *>(QStringLiteral("ekran:garson")));
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("ekran:garson")));
    QTRY_COMPARE(kutu.hata(), QStringLiteral("Bu türde en çok 2 cihaz olabilir."));
    // The busy mark must be cleared on failure too, not only on success.
    QCOMPARE(kutu.mesgul(), QString());
    QVERIFY(kutu.findChild<QWidget *>(QStringLiteral("dugmeler_mutfak")));
    QVERIFY(!kutu.findChild<QWidget *>(QStringLiteral("dugmeler_garson")));
    QCOMPARE(kutu.secili(), std::optional<QString>(QStringLiteral("PC-2")));
  }

  // On an approved computer that is not the main one: wrong password, then
  // the right one, which signs in again for real.
  void anaCihazOl() {
    // Only the flags are moved: the list says it was not asked by the main device, and "bu" goes
    // from the first entry to the second. The code the machine reports stays "PC-ANA", so the box
    // has to go by the flags.
    Json l = j(kCihazListesi);
    l["buAna"] = false;
    l["cihazlar"][0]["bu"] = false;
    l["cihazlar"][1]["bu"] = true;
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihazlarim"}, {"cevap", l}});
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QPushButton *>(QStringLiteral("buCihaziAnaYap")));
    QVERIFY(kutu.findChild<QLabel *>(QStringLiteral("yalnizAna")));
    kartaTikla(kutu, "PC-3");
    QTRY_VERIFY(kutu.findChild<QLabel *>(QStringLiteral("not")));
    QCOMPARE(kutu.findChild<QLabel *>(QStringLiteral("not"))->text(),
             QStringLiteral("Bu cihazın yetkisini yalnız ana cihaz değiştirebilir."));
    QVERIFY(bekleYanitlar());
    tikla(kutu.findChild<QPushButton *>(QStringLiteral("buCihaziAnaYap")));
    QPushButton *ol = nullptr;
    // The assignment sits inside the check so that the pointer found by the last try is kept. The
    // extra brackets mark it as intended and not as a mistyped comparison.
    QTRY_VERIFY((ol = kutu.findChild<QPushButton *>(QStringLiteral("anaOl"))));
    // With an empty password the button is off; the first typed text turns it on.
    QVERIFY(!ol->isEnabled());
    QTest::keyClicks(kutu.sifreAlani(), QStringLiteral("yanlis"));
    QVERIFY(ol->isEnabled());
    tikla(ol);
    QTRY_COMPARE(kutu.hata(), QStringLiteral("Şifre hatalı."));
    QTRY_VERIFY(kutu.findChild<QPushButton *>(QStringLiteral("anaOl")));
    // The wrong password must stop before the device call, so no such request may have been sent.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_ana_ol")).size(), 0u);
    Json yeni = j(kCihazListesi);
    // The list after the change: the two devices swap their status and "bu" moves to the second.
    // "buAna" is already true in the base list, so it needs no change.
    yeni["cihazlar"][0]["durum"] = "onayli";
    yeni["cihazlar"][0]["bu"] = false;
    yeni["cihazlar"][1]["durum"] = "ana";
    yeni["cihazlar"][1]["bu"] = true;
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihaz_ana_ol"}, {"bos", true}});
    ortam_.arka().cevapAyarla({{"tur", "rpc"}, {"ad", "cihazlarim"}, {"cevap", yeni}});
    // Emptied first, so that nothing left from the wrong try ends up in front of the right
    // password.
    kutu.sifreAlani()->clear();
    QTest::keyClicks(kutu.sifreAlani(), OturumluOrtam::varsayilanSifre);
    // The return key takes the place of the button here, so both ways of sending are covered by
    // this test.
    QTest::keyClick(kutu.sifreAlani(), Qt::Key_Return);
    // The presence of the list is checked before it is read. The old list had "buAna" false, so
    // this can only pass once the new one has been read.
    QTRY_VERIFY(kutu.liste() && json::dogruMu(json::uye(*kutu.liste(), "buAna")));
    // The request names the machine's own code, not the entry that the list marks with "bu".
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_ana_ol"))[0]["govde"], j(R"({"cihaz": "PC-ANA"})"));
    QVERIFY(kutu.hata().isEmpty());
    // After success the password must not stay in the field.
    QVERIFY(kutu.sifreAlani()->text().isEmpty());
    QVERIFY(!kutu.findChild<QPushButton *>(QStringLiteral("anaOl")));
  }

  // Declining the question must leave the device alone: the test cancels and then makes sure that
  // nothing was sent.
  void silSorusu() {
    CihazlarimKutusu kutu(QStringLiteral("F1"));
    kutu.show();
    QTRY_VERIFY(kutu.findChild<QWidget *>(QStringLiteral("cihaz:PC-2")));
    kartaTikla(kutu, "PC-2");
    QPushButton *sil = nullptr;
    QTRY_VERIFY((sil = kutu.findChild<QPushButton *>(QStringLiteral("islem:sil"))));
    QString soru;
    // Registered before the tap, because the question opens as a result of it. The handler gathers
    // the text of every label, then presses cancel so the dialog closes.
    const auto bekci = diyalogda(QStringLiteral("onayIste"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>()) soru += l->text();
      d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
    });
    tikla(sil);
    QTRY_VERIFY(bekci->yapildi());
    QVERIFY(soru.contains(QStringLiteral("Salon silinsin mi? Oturumu kapanır.")));
    // A request sent late would slip past the count of zero below, so everything under way is
    // allowed to finish first.
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_islemi")).size(), 0u);
  }

  // The first-start choice: subtitles with the default limit, a full kind
  // that does not react, the codes in the order they were tapped.
  void ilkSecim() {
    // Each entry lacks something. "kasa" has no limit and gets the default 2, giving 1/2. "mutfak"
    // has a count of 2.7, cut to 2, which fills the default limit. "garson" has no count and reads
    // as 0 of its own 3.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_ekran_secenekleri", "cevap": [
      {"kod": "kasa", "ad": "Kasa", "simge": "💰", "dolu": 1},
      {"kod": "mutfak", "ad": "Mutfak ekranı", "dolu": 2.7},
      {"kod": "garson", "ad": "Garson", "sinir": 3}]})"));
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_kullanim_sec", "bos": true})"));
    int denetim = 0;
    EkranSecimi e([&denetim] { ++denetim; });
    e.show();
    QCheckBox *kasa = nullptr;
    QTRY_VERIFY((kasa = e.findChild<QCheckBox *>(QStringLiteral("secenek_kasa"))));
    auto *mutfak = e.findChild<QCheckBox *>(QStringLiteral("secenek_mutfak"));
    auto *garson = e.findChild<QCheckBox *>(QStringLiteral("secenek_garson"));
    QCOMPARE(kasa->property("altYazi").toString(), QStringLiteral("1/2 bağlı"));
    QCOMPARE(mutfak->property("altYazi").toString(), QStringLiteral("dolu (2/2)"));
    QCOMPARE(garson->property("altYazi").toString(), QStringLiteral("0/3 bağlı"));
    QVERIFY(!e.findChild<QWidget *>(QStringLiteral("bekleme"))->isVisible());
    auto *gonder = e.findChild<QPushButton *>(QStringLiteral("gonder"));
    tikla(mutfak);
    QVERIFY(!mutfak->isChecked());
    // Two taps put the kind on and off again, so nothing is chosen and the send button must be
    // off.
    tikla(kasa);
    tikla(kasa);
    QVERIFY(!gonder->isEnabled());
    // Tapped in the opposite order to the one on offer, so a result sorted by the list instead of
    // by the taps would be noticed.
    tikla(garson);
    tikla(kasa);
    // The outer brackets are needed: the macro would take the comma between the braces as the
    // start of another argument.
    QCOMPARE(e.secilenler(), (QStringList{QStringLiteral("garson"), QStringLiteral("kasa")}));
    QVERIFY(gonder->isEnabled());
    tikla(gonder);
    // The callback runs once the choice has been sent, and the count shows that it ran a single
    // time.
    QTRY_COMPARE(denetim, 1);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("cihaz_kullanim_sec"))[0]["govde"],
             j(R"({"cihaz": "PC-ANA", "kullanimlar": ["garson", "kasa"]})"));
  }

  // With no kinds on offer there is nothing to choose: the callback must run by itself, without a
  // tap, and no checkbox may be drawn.
  void ilkSecimBos() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "cihaz_ekran_secenekleri", "cevap": []})"));
    int denetim = 0;
    EkranSecimi e([&denetim] { ++denetim; });
    e.show();
    QTRY_COMPARE(denetim, 1);
    QVERIFY(!e.findChild<QCheckBox *>());
  }
};

QTEST_MAIN(TstCihazlarim)
#include "tst_cihazlarim.moc"
