// The courier firm's listing tabs of the pools page against the stand-in:
// the listing settings (cash handover with an empty, a typed and an
// unreadable amount, a double press, POS custody, the amounts and the bonus
// modes, a failed first read, a read again of the wrong shape), the density
// map (cells and couriers on the map, sending to a cell and to a district, a
// tap without a courier, a failed periodic read followed by a good one, an
// answer of the wrong shape), the firm's listings with their badges and an
// answer of the wrong shape, and the page's tabs.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "json_degeri.h"
#include "karo_sunucusu.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/teslim/teslim_ilan_ayarlari.h"
#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "oturumlu_ortam.h"
#include "sayfalar/sayfa_govdesi.h"
#include "sayfalar/teslim_havuzlar/firma_paket_ilanlari.h"
#include "sayfalar/teslim_havuzlar/havuzlar_sayfasi.h"
#include "sayfalar/teslim_havuzlar/ilan_ayarlari.h"
#include "sayfalar/teslim_havuzlar/yogunluk_haritasi.h"
#include "veri/kurye_firmasi_ilanlari.h"

using destek::j;

namespace ilan_araclari_testi {

Json ilanHucre(double lat, double lng, int acik, int ozel, int gun) {
  return Json{{"lat", lat}, {"lng", lng}, {"acik", acik}, {"ozel", ozel}, {"gun", gun}};
}

// Builds a density record with hucreSayisi cells; the first is pushed before the loop, so 0 still
// gives one. Ali has a position, Veli has none, and the bare 7 is not an object. toplamAcik is
// fixed at 37 and differs from the cells' sum (3 + 1 + ... + 19 = 193 for twenty cells), so a test
// can tell that the shown total comes from the field.
Json ilanYogunluk(int hucreSayisi) {
  Json k = j(R"({"merkez":{"lat":41.0,"lng":29.0},"toplamAcik":37,
    "kuryeler":[{"tel":"5551","ad":"Ali","lat":41.01,"lng":29.01,"ilanGorevi":true,"sonYonlendirme":{"bolge":"Moda"}},
                {"tel":"5552","ad":"Veli"}, 7]})");
  Json h = Json::array();
  // The latitude has five decimals: the key and the label show 41.012, while a sending carries
  // 41.01234, so the two uses can be told apart.
  h.push_back(ilanHucre(41.01234, 29.0, 3, 1, 5));
  for (int i = 1; i < hucreSayisi; ++i) h.push_back(ilanHucre(41.0 + i * 0.02, 29.1, i, 0, 1));
  k["hucreler"] = std::move(h);
  return k;
}

// One login and the answers of the rpc calls that the three screens use. The lists hold odd
// entries beside the good ones: "bozuk" and 3 in place of objects, a phone given as a number, a
// fee and a time given as text. The tests count rows and look couriers up by phone, so a changed
// entry here shifts their expected numbers.
Json ilanSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-kf", "email": "kf@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kurye_firmasi_ilan_ayarlarim": {"cevap": {"posNo": "M-1", "altUcret": 50, "nakitPayi": 200,
        "nakitTavan": 1000, "nakitSiniri": true, "iban": "TR12",
        "kuryeler": [{"ad": "Ali", "tel": "5551", "ilanGorevi": true, "posNo": "P-7",
                      "nakit": {"eldeNakit": 250, "hakedisTahmini": 900, "sinir": 700}},
                     {"ad": "Veli", "tel": 5552, "nakit": {"eldeNakit": 0, "kapali": true}}, "bozuk"],
        "nakitHareketleri": [{"zaman": 1700000000000, "tel": "5551", "tur": "nakit", "tutar": -120, "notu": ""},
                             {"zaman": 1700000100000, "tel": "5559", "tur": "teslim", "tutar": 80, "notu": "akşam"}]}},
      "referans_durumum": {"cevap": {"referansNo": "R-42", "oran": 10, "uyari": "Bonus her ay yazılır.",
        "bekleyen": 50, "odenen": 0,
        "firmalar": [{"ad": "", "kod": "F7", "baslangic": "2025-01", "bitis": "2026-01", "aktif": false}],
        "bonuslar": [{"ay": "2025-05", "ad": "Lezzet", "bedel": 500, "tutar": 50, "durum": "odendi",
                      "odeme": 1700000000000}]}},
      "kurye_firmasi_ilan_ayarla": {"bos": true},
      "kurye_pos_zimmetle": {"bos": true},
      "kurye_nakit_teslim_al": {"bos": true},
      "kurye_firmasi_yonlendir": {"cevap": {"metin": "Kuryeye bildirim gitti."}},
      "firma_ilan_basvurularim": {"cevap": [
        {"zaman": 1700000000000, "firmaAdi": "Lezzet", "ucret": 150, "kurye": "Ali", "durum": "secildi",
         "ilanDurum": "kapandi", "odeme": "alindi"},
        {"zaman": "1700000000000", "firmaAdi": "", "ucret": 99.9, "kurye": "", "tel": "5552",
         "durum": "reddedildi", "ilanDurum": "iptal"},
        {"firmaAdi": "Moda", "ucret": "12", "kurye": "Can", "durum": "incelemede"}, 3]}
    }
  })");
  // Twenty cells exceed the twelve tiles the screen draws, while the map takes them all:
  // yogunlukGonder expects 12 tiles but 21 points. With twelve cells or fewer the cap would go
  // unseen.
  s["rpc"]["kurye_firmasi_yogunluk"] = Json{{"cevap", ilanYogunluk(20)}};
  return s;
}

// Matches a fragment of the text, so a short one such as "—" finds the first label that holds it
// anywhere. Null when nothing fits, which lets QTRY_VERIFY poll it while the screen is still being
// drawn.
QLabel *ilanEtiket(QWidget *w, const QString &metin) {
  for (auto *l : w->findChildren<QLabel *>())
    if (l->isVisibleTo(w) && l->text().contains(metin)) return l;
  return nullptr;
}

// Goes by object name, not by text, since several rows carry buttons of the same text; names such
// as aldim_5551 end in the phone. Null when there is no such button.
QPushButton *ilanDugme(QWidget *w, const QString &ad) { return w->findChild<QPushButton *>(ad); }

}  // namespace ilan_araclari_testi

using namespace ilan_araclari_testi;

// Runs the screens against one session that initTestCase sets up, with init and cleanup around
// each test. Qt Test calls both for each data row as well, and the exact call counts below rely on
// every row starting from none.
class TstIlanAraclari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  KaroSunucusu karolar_;

  // Gives a settings screen whose first reads are over, so a test can touch rows and fields at
  // once. The caller owns it, and a test that ends early through a failed check still destroys it.
  std::unique_ptr<TeslimKuryeFirmasiIlanAyarlari> ayarlarAc() {
    auto a = std::make_unique<TeslimKuryeFirmasiIlanAyarlari>(QStringLiteral("KF"));
    a->resize(1100, 900);
    a->show();
    // QVERIFY returns without a value on failure, which does not compile in a function that
    // returns a pointer, so it sits in a lambda of its own. A failure is recorded, but the screen
    // is still returned. The replies are waited for once the settings are present, because &&
    // stops at the first false.
    [&] { QVERIFY(bekleKosul([&] { return a->ayarlar().has_value() && bekleYanitlar(); })); }();
    return a;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(ilanSenaryosu(), QStringLiteral("kf@t.test"));
    qputenv("VELNORA_KARO_ADRESI", karolar_.adres().toUtf8());
  }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    // The interval is static and outlives the screen: a 50 ms setting would carry over to the next
    // test and add reads to its exact call counts. cleanup runs after a failed test too, which a
    // line at the end of a test would not.
    TeslimYenileme::aralikAyarla(std::chrono::seconds(60));
    ortam_.bitir();
  }

  void yardimcilar_data() {
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("metin");
    const QDateTime t(QDate(2025, 3, 5), QTime(9, 7));
    QTest::newRow("dakika") << double(t.toMSecsSinceEpoch()) << QStringLiteral("05.03 09:07");
    // Half a millisecond before 09:07:00.000 still belongs to 09:06. Rounding to the nearest
    // millisecond would show 09:07, so the row pins rounding down.
    QTest::newRow("yarım ms önce") << double(t.toMSecsSinceEpoch()) - 0.5 << QStringLiteral("05.03 09:06");
  }
  void yardimcilar() {
    QFETCH(double, ms);
    QFETCH(QString, metin);
    QCOMPARE(teslim_ilan_ayarlari::saat(ms), metin);
    // With an empty second argument the button comes out disabled. It is given no parent that
    // would destroy it, hence the delete below.
    auto *b = teslim_ilan_ayarlari::kucukDugme(QStringLiteral("x"), {});
    QVERIFY(!b->isEnabled());
    delete b;
  }

  // "Aldım": an empty field sends the cash in hand, a typed amount itself,
  // a text that does not read sends nothing; the field is emptied after.
  void nakitTeslim_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<Json>("giden");  // null: nothing is sent
    // 250 is Ali's eldeNakit in the scenario; if that changes, this row and the placeholder
    // checked in the body must follow.
    QTest::newRow("boş alan") << QString() << Json(250);
    QTest::newRow("virgüllü") << QStringLiteral("100,5") << Json(100.5);
    QTest::newRow("tam sayı") << QStringLiteral("40") << Json(40);
    // A dot for thousands is refused instead of being guessed: read as a decimal point, "1.234,50"
    // could book 1.234 in place of 1234.5.
    QTest::newRow("binlik ayraçlı") << QStringLiteral("1.234,50") << Json();
    QTest::newRow("harf") << QStringLiteral("yüz") << Json();
  }
  void nakitTeslim() {
    QFETCH(QString, yazilan);
    QFETCH(Json, giden);
    auto a = ayarlarAc();
    QLineEdit *alan = a->teslimAlani(QStringLiteral("5551"));
    QVERIFY(alan);
    QCOMPARE(alan->placeholderText(), QStringLiteral("250"));
    alan->setText(yazilan);
    auto *b = ilanDugme(a.get(), QStringLiteral("aldim_5551"));
    QVERIFY(b && b->isEnabled());
    b->click();
    // The replies are waited for first, otherwise the count of zero below could merely mean that a
    // request was still on its way.
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(QStringLiteral("kurye_nakit_teslim_al"));
    if (giden.is_null()) {
      QCOMPARE(c.size(), size_t(0));
      QCOMPARE(a->hata(), QStringLiteral("Tutar bir sayı olmalı."));
      QCOMPARE(alan->text(), yazilan);  // kept for correcting
      return;
    }
    QCOMPARE(c.size(), size_t(1));
    // The whole body is compared, so an added or missing key fails as well. The amount goes as a
    // JSON number: "100,5" arrives as 100.5, not as text.
    QCOMPARE(c[0]["govde"], (Json{{"k", "KF"}, {"t", "5551"}, {"tutar", giden}, {"notu", ""}}));
    QTRY_COMPARE(a->basari(), QStringLiteral("Nakit teslim alındı."));
    // Looked up again instead of using alan, since the read after the change may have rebuilt the
    // rows and left that pointer dangling.
    QTRY_VERIFY(a->teslimAlani(QStringLiteral("5551"))->text().isEmpty());
    // the change is followed by a read of both records
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_firmasi_ilan_ayarlarim")).size(), size_t(2));
  }

  // A double press books the cash once; the button is off while it runs and
  // for a courier with nothing in hand.
  void nakitCiftBasma() {
    auto a = ayarlarAc();
    QVERIFY(!ilanDugme(a.get(), QStringLiteral("aldim_5552"))->isEnabled());
    // Holds one answer back for 300 ms, so the later presses meet the first request still running.
    // With a quick answer they could pass as separate bookings.
    ortam_.arka().aksaklik(Json{{"gecikme_ms", 300}, {"adet", 1}});
    auto *b = ilanDugme(a.get(), QStringLiteral("aldim_5551"));
    b->click();
    // No event loop has run since the click, so the button must be switched off within the press
    // itself, before any answer.
    QVERIFY(!b->isEnabled());
    // Qt ignores click() on a disabled button, so this press tests the button's state. The direct
    // nakitAl call below does not pass through the button and tests the check inside the method.
    b->click();
    a->nakitAl(QStringLiteral("5551"));
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(a->basari(), QStringLiteral("Nakit teslim alındı."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_nakit_teslim_al")).size(), size_t(1));
    QTRY_VERIFY(ilanDugme(a.get(), QStringLiteral("aldim_5551")) &&
                ilanDugme(a.get(), QStringLiteral("aldim_5551"))->isEnabled());
  }

  void posZimmeti_data() {
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("numara") << QStringLiteral("P-9") << QStringLiteral("POS zimmetlendi.");
    QTest::newRow("boş") << QString() << QStringLiteral("Zimmet kaldırıldı.");
    QTest::newRow("boşluklar") << QStringLiteral("   ") << QStringLiteral("Zimmet kaldırıldı.");
  }
  void posZimmeti() {
    QFETCH(QString, yazilan);
    QFETCH(QString, mesaj);
    auto a = ayarlarAc();
    // with a device: "Güncelle" and its badge; without: "Zimmetle"
    QCOMPARE(ilanDugme(a.get(), QStringLiteral("zimmet_5551"))->text(), QStringLiteral("Güncelle"));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("POS P-7")));
    QCOMPARE(ilanDugme(a.get(), QStringLiteral("zimmet_5552"))->text(), QStringLiteral("Zimmetle"));
    QCOMPARE(a->posAlani(QStringLiteral("5551"))->text(), QStringLiteral("P-7"));
    a->posAlani(QStringLiteral("5552"))->setText(yazilan);
    ilanDugme(a.get(), QStringLiteral("zimmet_5552"))->click();
    QTRY_COMPARE(a->basari(), mesaj);
    const Json c = ortam_.cagrilar(QStringLiteral("kurye_pos_zimmetle"));
    QCOMPARE(c.size(), size_t(1));
    // Compared with the raw text: the row of three blanks counts as empty for the message, yet the
    // body carries the blanks as typed.
    QCOMPARE(c[0]["govde"], (Json{{"k", "KF"}, {"t", "5552"}, {"pos_no", yazilan.toStdString()}}));
  }

  // The settings row, the cash limit box and the two bonus modes; the table,
  // the movements and the referral lines.
  void ayarlarVeBonus() {
    // Walks through one screen in a fixed order. The body checks at the end index the writes by
    // that order, so a step added in between shifts the later ones.
    auto a = ayarlarAc();
    QCOMPARE(a->uyeIsyeriAlani()->text(), QStringLiteral("M-1"));
    // The scenario has an IBAN but no bonusModu, so a stored account alone does not count as a
    // choice.
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("Seçim yapılmadı")));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("F7 · Ocak 2025 – Ocak 2026 (bitti)")));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("Kapıda ilanlar kapalı")));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("—")));  // Veli has no earnings estimate
    ilanDugme(a.get(), QStringLiteral("hareketler"))->click();
    // The stored amount is -120; the words give the direction and the amount is shown without its
    // sign.
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("kapıda aldı 120 TL")));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("teslim etti 80 TL")));
    QTRY_VERIFY(ilanEtiket(a.get(), QStringLiteral("5559")));  // no courier of that phone

    // Three ways an amount leaves the form: "12,5" becomes 12.5, an empty field becomes null and
    // "-3" goes out as -3. One press sends the three together, as c[0] shows.
    a->findChild<QLineEdit *>(QStringLiteral("altUcret"))->setText(QStringLiteral("12,5"));
    a->findChild<QLineEdit *>(QStringLiteral("nakitPayi"))->setText(QString());
    a->findChild<QLineEdit *>(QStringLiteral("nakitTavan"))->setText(QStringLiteral("-3"));
    ilanDugme(a.get(), QStringLiteral("nakitKaydet"))->click();
    QTRY_COMPARE(a->basari(), QStringLiteral("Kaydedildi."));
    QVERIFY(bekleYanitlar());
    a->findChild<QRadioButton *>(QStringLiteral("bonusKapali"))->click();
    QTRY_COMPARE(a->basari(), QStringLiteral("Bonus kapatıldı."));
    QVERIFY(bekleYanitlar());
    // Choosing this mode writes nothing yet; ibanaOde sends the mode and the account in one body.
    // bonusKapali above writes at once. So the five presses of this test give four writes.
    a->findChild<QRadioButton *>(QStringLiteral("bonusIbana"))->click();
    QCOMPARE(a->bonusModu(), std::optional<QString>(QStringLiteral("ibana")));
    a->ibanAlani()->setText(QStringLiteral("TR99 0001"));
    ilanDugme(a.get(), QStringLiteral("ibanaOde"))->click();
    QTRY_COMPARE(a->basari(), QStringLiteral("IBAN kaydedildi; bonuslar bu hesaba ödenir."));
    QVERIFY(bekleYanitlar());
    a->findChild<QCheckBox *>(QStringLiteral("nakitSiniri"))->click();
    QVERIFY(bekleYanitlar());
    // the path of "kurye_firmasi_ilan_ayarlarim" begins the same: the writes carry "v"
    Json c = Json::array();
    for (const Json &i : ortam_.cagrilar(QStringLiteral("kurye_firmasi_ilan_ayarla")))
      if (i["govde"].contains("v")) c.push_back(i);
    QCOMPARE(c.size(), size_t(4));
    QCOMPARE(c[0]["govde"]["v"], j(R"({"altUcret":12.5,"nakitPayi":null,"nakitTavan":-3})"));
    QCOMPARE(c[1]["govde"]["v"], j(R"({"bonusModu":"kapali"})"));
    QCOMPARE(c[2]["govde"]["v"], j(R"({"bonusModu":"ibana","iban":"TR99 0001"})"));
    QCOMPARE(c[3]["govde"]["v"], j(R"({"nakitSiniri":false})"));
  }

  // Settings of the wrong shape read again after a change say so and keep
  // the fields and rows shown (they once emptied every field, which the
  // next "Kaydet" would have written).
  void ayarlarBozukCevap_data() {
    // None of the rows is an object. The first wraps a plausible record in a list, and its "M-2"
    // must not reach the field, which still has to show "M-1".
    QTest::addColumn<Json>("cevap");
    QTest::newRow("liste") << j(R"([{"posNo":"M-2"}])");
    QTest::newRow("yazı") << Json("ayarlar");
    QTest::newRow("sayı") << Json(7);
  }
  void ayarlarBozukCevap() {
    QFETCH(Json, cevap);
    auto a = ayarlarAc();
    // Replaced only after the first read succeeded, so there are fields and rows to keep. The
    // press below saves without trouble and sets off the read that meets this answer.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kurye_firmasi_ilan_ayarlarim"}, {"cevap", cevap}});
    ilanDugme(a.get(), QStringLiteral("posKaydet"))->click();
    QTRY_COMPARE(a->hata(), QStringLiteral("İlan ayarları okunamadı."));
    QVERIFY(bekleYanitlar());
    // Success and failure stand side by side: the write went through, and the read after it could
    // not be used.
    QCOMPARE(a->basari(), QStringLiteral("Kaydedildi."));
    QCOMPARE(a->uyeIsyeriAlani()->text(), QStringLiteral("M-1"));
    QCOMPARE(a->ibanAlani()->text(), QStringLiteral("TR12"));
    QCOMPARE(a->findChild<QLineEdit *>(QStringLiteral("nakitTavan"))->text(), QStringLiteral("1000"));
    QCOMPARE(a->posAlani(QStringLiteral("5551"))->text(), QStringLiteral("P-7"));
    QVERIFY(ilanDugme(a.get(), QStringLiteral("zimmet_5551")));
  }

  // A failed first read shows only the failure, in the read state with
  // "Yeniden dene" (never "Yükleniyor…"); pressed once the backend answers
  // again, it brings the screen.
  void okumaHatasi_data() {
    QTest::addColumn<bool>("kopma");
    QTest::addColumn<bool>("harita");
    QTest::newRow("ayarlar sunucu hatasi") << false << false;
    QTest::newRow("ayarlar baglanti koptu") << true << false;
    QTest::newRow("yogunluk sunucu hatasi") << false << true;
    QTest::newRow("yogunluk baglanti koptu") << true << true;
  }
  void okumaHatasi() {
    QFETCH(bool, harita);
    std::unique_ptr<QWidget> w;
    // w knows the screen only as a QWidget, so the check is a function that captures the typed raw
    // pointer. That pointer stays valid while w owns the screen, which is until the end of the
    // test.
    std::function<bool()> okundu;
    if (harita) {
      ortam_.okumaHatasiKur("kurye_firmasi_yogunluk", 1);
      auto *y = new TeslimYogunlukHaritasi(QStringLiteral("KF"));
      okundu = [y] { return y->kayit().has_value(); };
      w.reset(y);
    } else {
      ortam_.okumaHatasiKur("kurye_firmasi_ilan_ayarlarim", 2);
      auto *a = new TeslimKuryeFirmasiIlanAyarlari(QStringLiteral("KF"));
      okundu = [a] { return a->ayarlar() && a->findChild<QPushButton *>(QStringLiteral("posKaydet")); };
      w.reset(a);
    }
    w->show();
    // Looked up on each use, because the state widget is expected to be gone after the successful
    // read and a kept pointer would dangle.
    auto durum = [&] { return w->findChild<OkumaDurumu *>(QStringLiteral("durum")); };
    QTRY_VERIFY(durum() && durum()->durum() == OkumaDurumu::Durum::Hata);
    QVERIFY(!durum()->metin().isEmpty());
    QVERIFY(durum()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!durum()->yenidenDugmesi()->isHidden());
    QVERIFY(!okundu());
    ortam_.sifirla();
    durum()->yenidenDugmesi()->click();
    QTRY_VERIFY(okundu());
    QTRY_VERIFY(!durum());
  }

  void yogunlukYardimcilari_data() {
    QTest::addColumn<int>("genislik");
    QTest::addColumn<int>("sutun");
    // Both sides of the two limits: 640 starts the second column and 1024 the third.
    QTest::newRow("639") << 639 << 1;
    QTest::newRow("640") << 640 << 2;
    QTest::newRow("1023") << 1023 << 2;
    QTest::newRow("1024") << 1024 << 3;
  }
  void yogunlukYardimcilari() {
    QFETCH(int, genislik);
    QFETCH(int, sutun);
    QCOMPARE(yogunluk_haritasi::sutunSayisi(genislik), sutun);
    const auto h = kurye_firmasi_ilanlari::hucre(ilanHucre(41.01234, 29.0, 3, 1, 5));
    // Key and shown position both round to three decimals, but the key writes 41.012 with a dot
    // and the position 41,012 with a comma.
    QCOMPARE(yogunluk_haritasi::hucreId(h), QStringLiteral("h:41.012,29.000"));
    QCOMPARE(yogunluk_haritasi::hucreKonumu(h), QStringLiteral("41,012; 29,000"));
    QCOMPARE(yogunluk_haritasi::hucreEtiketi(h), QStringLiteral("3 açık ilan (1 özel) · 24 saatte 5"));
    // With ozel at 0 the bracket is left out, while zero open listings are still written.
    QCOMPARE(yogunluk_haritasi::hucreEtiketi(kurye_firmasi_ilanlari::hucre(ilanHucre(41, 29, 0, 0, 0))),
             QStringLiteral("0 açık ilan · 24 saatte 0"));
    // Veli has no position and 7 is not an object, so neither makes a point. Cells come before
    // couriers, which yogunlukGonder relies on when it takes the first point as a cell and the
    // last as Ali.
    const QList<AraciNoktasi> n =
        yogunluk_haritasi::noktalar(kurye_firmasi_ilanlari::yogunluk(ilanYogunluk(2)));
    QCOMPARE(n.size(), 3);  // two cells and the courier with a position
    QCOMPARE(n[0].anahtar(), QStringLiteral("firma:41.012,29.000"));
    QVERIFY(n[0].aktif);
    QCOMPARE(n[2].anahtar(), QStringLiteral("kurye:k:5551"));
    QCOMPARE(yogunluk_haritasi::kuryeEtiketi(
                 kurye_firmasi_ilanlari::yogunlukKuryesi(ilanYogunluk(1)["kuryeler"][0])),
             QStringLiteral("Ali · ilan görevli · son: Moda"));
  }

  // Sending to a cell (tile and map) and to a district; a cell tapped
  // without a courier; the tiles and the points.
  void yogunlukGonder() {
    TeslimYogunlukHaritasi y(QStringLiteral("KF"));
    y.resize(1100, 900);
    y.show();
    QTRY_VERIFY(y.kayit().has_value());
    QCOMPARE(y.harita()->noktalar().size(), 21);
    QVERIFY(bekleKosul([&] {
      return y.karolar() && y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).size() == 12;
    }));
    QCOMPARE(y.kuryeSecimi()->count(), 3);
    // With no courier chosen neither the district nor a tile can be sent. A tap on a map cell is
    // still possible, so that way has to be refused with a message.
    QVERIFY(!y.bolgeDugmesi()->isEnabled());
    QVERIFY(!y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).first()->isEnabled());
    // a cell without a courier
    y.noktayaDokun(y.harita()->noktalar().first());
    QCOMPARE(y.hata(), QStringLiteral("Önce bir kurye seçin."));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_firmasi_yonlendir")).size(), size_t(0));
    // the courier's marker selects it; tapping it again keeps it
    y.noktayaDokun(y.harita()->noktalar().last());
    y.noktayaDokun(y.harita()->noktalar().last());
    QCOMPARE(y.secili(), QStringLiteral("5551"));
    QCOMPARE(y.harita()->secili(), std::optional<QString>(QStringLiteral("kurye:k:5551")));
    QVERIFY(!y.bolgeDugmesi()->isEnabled());  // blanks only
    // Blanks do not count as a district for the button, but they stay in the field and go out
    // unchanged with the tile's sending below.
    y.bolgeAlani()->setText(QStringLiteral("  "));
    QVERIFY(!y.bolgeDugmesi()->isEnabled());
    // a tile's send carries the empty district
    auto *gonder = y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).first();
    QVERIFY(gonder->isEnabled());
    // This tile belongs to the record's first cell, as the latitude sent shows, although later
    // cells have up to 19 open listings. The tiles are therefore not ordered by that count.
    gonder->click();
    QTRY_COMPARE(y.basari(), QStringLiteral("Kuryeye bildirim gitti."));
    QVERIFY(y.hata().isEmpty());
    QVERIFY(bekleYanitlar());
    y.bolgeAlani()->setText(QStringLiteral("Moda"));
    QVERIFY(y.bolgeDugmesi()->isEnabled());
    y.bolgeDugmesi()->click();
    QVERIFY(bekleYanitlar());
    const Json c = ortam_.cagrilar(QStringLiteral("kurye_firmasi_yonlendir"));
    QCOMPARE(c.size(), size_t(2));
    QCOMPARE(
        c[0]["govde"],
        (Json{{"k", "KF"}, {"t", "5551"}, {"lat", 41.01234}, {"lng", 29.0}, {"bolge", "  "}, {"metin", ""}}));
    // A district has no position, so lat and lng are sent as null and not left out.
    QCOMPARE(c[1]["govde"], (Json{{"k", "KF"},
                                  {"t", "5551"},
                                  {"lat", nullptr},
                                  {"lng", nullptr},
                                  {"bolge", "Moda"},
                                  {"metin", ""}}));
    // each send reads the record again
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kurye_firmasi_yogunluk")).size(), size_t(3));
    QCOMPARE(y.secili(), QStringLiteral("5551"));
  }

  // A failed first read shows only its text; the periodic read brings the
  // screen with the error box above it.
  void yogunlukPeriyodik() {
    // adet 1 limits the failure to a single read; the next periodic one gets the good record of
    // the scenario again.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"},
                                   {"ad", "kurye_firmasi_yogunluk"},
                                   {"adet", 1},
                                   {"hata", {{"message", "Bağlantı yok"}}}});
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    TeslimYogunlukHaritasi y(QStringLiteral("KF"));
    y.show();
    QTRY_COMPARE(y.hata(), QStringLiteral("Bağlantı yok"));
    QVERIFY(!y.kayit());
    QVERIFY(!y.harita()->isVisibleTo(&y));
    QVERIFY(bekleKosul([&] { return y.kayit().has_value(); }));
    QTRY_VERIFY(y.findChild<QWidget *>(QStringLiteral("hataKutusu")));
    QVERIFY(y.harita()->isVisibleTo(&y));
  }

  // An answer of the wrong shape says so and keeps the record shown (it
  // once drew an empty record: no cells and "0 açık ilan").
  void yogunlukBozukCevap_data() {
    QTest::addColumn<Json>("cevap");
    QTest::newRow("liste") << j(R"([{"toplamAcik":1}])");
    QTest::newRow("yazı") << Json("yogunluk");
    QTest::newRow("sayı") << Json(0);
  }
  void yogunlukBozukCevap() {
    QFETCH(Json, cevap);
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    TeslimYogunlukHaritasi y(QStringLiteral("KF"));
    y.resize(1100, 900);
    y.show();
    QTRY_VERIFY(y.karolar() && !y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).isEmpty());
    const int karo = int(y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).size());
    // No adet here: the wrong answer holds for the following reads too, so no good read can bring
    // the tiles back before they are counted.
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "kurye_firmasi_yogunluk"}, {"cevap", cevap}});
    QTRY_COMPARE(y.hata(), QStringLiteral("Yoğunluk haritası okunamadı."));
    QTRY_VERIFY(y.findChild<QWidget *>(QStringLiteral("hataKutusu")));
    QVERIFY(y.karolar());
    QCOMPARE(int(y.karolar()->findChildren<QPushButton *>(QStringLiteral("gonder")).size()), karo);
    QTRY_VERIFY(ilanEtiket(&y, QStringLiteral("37 açık ilan")));
    // the 50 ms reload keeps a read in flight on a fast machine: it stops
    // before the last reads are waited for
    for (QTimer *t : y.findChildren<QTimer *>()) t->stop();
    QVERIFY(bekleYanitlar());
  }

  void ilanRozetleri_data() {
    QTest::addColumn<Json>("basvuru");
    QTest::addColumn<QString>("rozet");
    QTest::addColumn<QString>("ucret");
    QTest::newRow("seçildi teslim") << j(R"({"durum":"secildi","ilanDurum":"kapandi","ucret":150})")
                                    << QStringLiteral("Seçildi · teslim") << QStringLiteral("150 TL + KDV");
    QTest::newRow("seçilmedi iptal") << j(R"({"durum":"reddedildi","ilanDurum":"iptal","ucret":99.9})")
                                     << QStringLiteral("Seçilmedi · iptal")
                                     << QStringLiteral("99,90 TL + KDV");
    QTest::newRow("bekliyor") << j(R"({"durum":"bekliyor","ucret":"12"})") << QStringLiteral("Bekliyor")
                              << QStringLiteral("12 TL + KDV");
    // A state without a text of its own is shown as it came, and a missing or unreadable fee
    // counts as 0.
    QTest::newRow("bilinmeyen") << j(R"({"durum":"incelemede"})") << QStringLiteral("incelemede")
                                << QStringLiteral("0 TL + KDV");
    QTest::newRow("durumsuz") << j(R"({"ucret":"abc"})") << QString() << QStringLiteral("0 TL + KDV");
  }
  void ilanRozetleri() {
    QFETCH(Json, basvuru);
    QFETCH(QString, rozet);
    QFETCH(QString, ucret);
    const firma_paket_ilanlari::Basvuru b = kurye_firmasi_ilanlari::basvuru(basvuru);
    QCOMPARE(firma_paket_ilanlari::rozet(b).metin, rozet);
    QCOMPARE(firma_paket_ilanlari::ucret(b), ucret);
  }

  // The rows in order; a failed periodic read keeps them under the error
  // box; a closed screen makes no further call.
  void ilanlar() {
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    auto *l = new TeslimFirmaPaketIlanlari(QStringLiteral("KF"));
    l->show();
    QTRY_VERIFY(l->basvurular().has_value());
    // The answer has four entries; the bare 3 is dropped, and the one with the unknown state
    // stays.
    QCOMPARE(l->basvurular()->size(), 3);
    QTRY_COMPARE(l->findChildren<QWidget *>(QStringLiteral("basvuru")).size(), 3);
    QTRY_VERIFY(ilanEtiket(l, QStringLiteral("Seçildi · teslim")));
    QTRY_VERIFY(ilanEtiket(l, QStringLiteral("İşletme")));
    QTRY_VERIFY(ilanEtiket(l, QStringLiteral("ödendi")));
    // Without adet the failure repeats, so the rows that remain cannot come from a good read in
    // between.
    ortam_.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_ilan_basvurularim"}, {"hata", {{"message", "Okunamadı"}}}});
    QTRY_COMPARE(l->hata(), QStringLiteral("Okunamadı"));
    QTRY_VERIFY(l->findChild<QWidget *>(QStringLiteral("hataKutusu")));
    QCOMPARE(l->findChildren<QWidget *>(QStringLiteral("basvuru")).size(), 3);
    // QPointer turns null when the timer is destroyed, so the test can watch it without touching
    // freed memory.
    QPointer<QTimer> saat(l->yenilemeSaati());
    delete l;
    QVERIFY(bekleKosul([&] { return saat.isNull(); }));
    // A request sent before the deletion may still be recorded. The count is taken after it has
    // settled, otherwise that late call would look like a new one.
    QVERIFY(bekleYanitlar());
    const size_t once = ortam_.cagrilar(QStringLiteral("firma_ilan_basvurularim")).size();
    // another screen reads three times meanwhile: the first one's timer would
    // have fired in that time
    TeslimYogunlukHaritasi baska(QStringLiteral("KF"));
    QVERIFY(
        bekleKosul([&] { return ortam_.cagrilar(QStringLiteral("kurye_firmasi_yogunluk")).size() >= 3; }));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_ilan_basvurularim")).size(), once);
  }

  // An answer of the wrong shape says so and keeps the rows shown (it once
  // emptied the list into "Henüz yok.").
  void ilanBozukCevap_data() {
    QTest::addColumn<Json>("cevap");
    QTest::newRow("harita") << j(R"({"zaman":1700000000000,"firmaAdi":"Lezzet"})");
    QTest::newRow("yazı") << Json("liste");
    QTest::newRow("sayı") << Json(5);
  }
  void ilanBozukCevap() {
    QFETCH(Json, cevap);
    TeslimYenileme::aralikAyarla(std::chrono::milliseconds(50));
    TeslimFirmaPaketIlanlari l(QStringLiteral("KF"));
    l.show();
    QTRY_COMPARE(l.findChildren<QWidget *>(QStringLiteral("basvuru")).size(), 3);
    ortam_.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_ilan_basvurularim"}, {"cevap", cevap}});
    QTRY_COMPARE(l.hata(), QStringLiteral("Başvurular okunamadı."));
    QTRY_VERIFY(l.findChild<QWidget *>(QStringLiteral("hataKutusu")));
    QCOMPARE(l.findChildren<QWidget *>(QStringLiteral("basvuru")).size(), 3);
    // The label named bos belongs to the empty list; its absence shows that the wrong answer was
    // not taken for "no applications".
    QVERIFY(!l.findChild<QLabel *>(QStringLiteral("bos")));
    QCOMPARE(l.basvurular()->size(), 3);
    QVERIFY(bekleYanitlar());
  }

  // The page's tabs open the three screens.
  void sayfaSekmeleri() {
    std::unique_ptr<QWidget> w(sayfalar::sayfaGovdesi(Sayfa::havuzlar, Isletme(QStringLiteral("KF"))));
    auto *s = qobject_cast<HavuzlarSayfasi *>(w.get());
    QVERIFY(s);
    s->show();
    s->findChild<QPushButton *>(QStringLiteral("sekme_ilan"))->click();
    QTRY_VERIFY(qobject_cast<TeslimFirmaPaketIlanlari *>(s->icerik()));
    s->findChild<QPushButton *>(QStringLiteral("sekme_ayarlar"))->click();
    QTRY_VERIFY(qobject_cast<TeslimKuryeFirmasiIlanAyarlari *>(s->icerik()));
    s->findChild<QPushButton *>(QStringLiteral("sekme_yogunluk"))->click();
    QTRY_VERIFY(qobject_cast<TeslimYogunlukHaritasi *>(s->icerik()));
    // The check above has proved the type, so static_cast is enough. The pointer watches the first
    // map's timer, which must go when its tab is left.
    QPointer<QTimer> ilkSaat(static_cast<TeslimYogunlukHaritasi *>(s->icerik())->yenilemeSaati());
    s->findChild<QPushButton *>(QStringLiteral("sekme_ilan"))->click();
    s->findChild<QPushButton *>(QStringLiteral("sekme_yogunluk"))->click();
    QTRY_VERIFY(qobject_cast<TeslimYogunlukHaritasi *>(s->icerik()));
    QVERIFY(bekleKosul([&] { return ilkSaat.isNull(); }));
    QVERIFY(static_cast<TeslimYogunlukHaritasi *>(s->icerik())->yenilemeSaati());
    QVERIFY(bekleYanitlar());
  }
};

// Makes the application object and runs the private slots of the class. The .moc include that
// follows is needed because a class with Q_OBJECT declared in a .cpp file has its generated code
// compiled in here.
QTEST_MAIN(TstIlanAraclari)
#include "tst_ilan_araclari.moc"
