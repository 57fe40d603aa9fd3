// Returns and exchanges: the products-text parser, the backend's lines, the
// "kaynak" texts, the door amount, the return state texts, and the road
// through the purchase form's "Değişiklik / İptal" tab to "iade_baslat".
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "kasa_test_ortak.h"
#include "ortak/kasa/kasa_alim.h"
#include "ortak/kasa/kasa_iade.h"
#include "ortak/paket/paket_ekleri.h"
#include "oturumlu_ortam.h"

using destek::j;
using namespace kasa_test;
using kasa_iade::Satir;

namespace {
// Flattens the lines to "name:quantity:price:id" joined by ";", so one QCOMPARE shows every field
// of a mismatch. A double goes through arg() without trailing zeros: 2.0 prints "2", 1.5 prints
// "1.5". "-" marks a line with no product id.
QString satirlarMetni(const QList<Satir> &s) {
  QStringList p;
  for (const Satir &x : s)
    p << QStringLiteral("%1:%2:%3:%4")
             .arg(x.ad)
             .arg(x.adet)
             .arg(x.fiyat)
             .arg(x.urunId ? QString::number(*x.urunId) : QStringLiteral("-"));
  return p.join(QLatin1Char(';'));
}
// Formats in the local time zone of the machine, so the expected texts hold no fixed hour and the
// rows pass in any zone.
QString saat(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm")); }
}  // namespace

// The table-driven slots check pure functions on small inputs; the later slots drive real widgets
// against the scenario's backend and then read its call log. All slots share ortam_, so a change
// to the scenario can shift several of them at once.
class TstKasaIade : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

  // The values are chosen for the edge cases below: the order record has an empty customer name,
  // Ayran's quantity is text, "bozuk" is a line that is no map, and one product is inactive. Of
  // the three returns, 31 is closed, 32 is received by the business and 33 is only picked up by
  // the courier.
  static Json senaryo() {
    return j(R"({
      "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
      "agac": {"firmalar": {"F1": {"paketGecmisi": {"-P1": {"urunler": "2 x Adana Dürüm, 1 x Ayran",
        "siparisNo": "S-9", "musteriAdi": "", "telefon": "05321234567", "adres": "Moda Cd. 5"}}}}},
      "rpc": {
        "isletme_profilim": {"cevap": {"profil": "restoran"}},
        "firma_urunleri": {"cevap": [
          {"kategori": "Dürümler", "urunler": [{"id": 1, "ad": "Adana Dürüm", "fiyat": 150, "aktif": true},
                                               {"id": 9, "ad": "Şalgam Eski", "fiyat": 10, "aktif": false}]},
          {"kategori": "İçecekler", "urunler": [{"id": 2, "ad": "Ayran", "fiyat": 25},
                                                {"id": 3, "ad": "Şalgam", "fiyat": 30}]}]},
        "paket_gecmisi_sayfa": [
          {"arguman": {"ara": "Sel"}, "cevap": {"kayitlar": [
            {"_anahtar": "-P1", "musteriAdi": "Selin Aydın", "adres": "Moda Cd. 5", "adisyonNo": "A-1",
             "platform": "Trendyol", "genelToplam": 325, "zaman": 1700000000000}]}},
          {"cevap": {"kayitlar": [
            {"_anahtar": "-P1", "musteriAdi": "Selin Aydın", "adisyonNo": "A-1", "platform": "Trendyol"},
            {"_anahtar": "-P2", "musteriAdi": "Okan Tekin", "adisyonNo": "A-2"},
            {"_anahtar": "-P3", "musteriAdi": "Alım", "adisyonNo": "", "platform": "Alım · İade"}]}}],
        "iade_kaynagi": {"arguman": {"siparis_no": "S-9"}, "cevap": {
          "kalemler": [{"urunId": 1, "ad": "Adana Dürüm", "adet": 2, "fiyat": 150},
                       {"urunId": 2, "ad": "Ayran", "adet": "1", "fiyat": 25}, "bozuk"],
          "isaretli": ["Ayran"],
          "iadeler": [{"id": 31, "tur": "iade", "kod": "R-1", "kapanis": 1700000000000},
                      {"id": 32, "tur": "degisim", "yoneticiTeslim": 1700000000000, "paketSayilsin": false},
                      {"id": 33, "tur": "iade", "kuryeAldi": 1700000000000}]}},
        "iade_baslat": {"bos": true},
        "iade_yonetici_teslim": {"bos": true}
      }
    })");
  }

 private Q_SLOTS:
  // Runs once for the whole class; the e-mail has to be that of the user in the scenario.
  void initTestCase() { ortam_.kur(senaryo(), QStringLiteral("sahip@t.test")); }
  // Qt calls init and cleanup around every test function and every data row. The call counts rely
  // on this: iadeAlGeri expects no "iade_baslat" call although degisiklikYolu made two before it.
  void init() { ortam_.hazirla(); }
  void cleanup() { ortam_.bitir(); }

  void cozumle_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<QString>("satirlar");
    // Comma and newline both separate, and empty parts are dropped. A part without a quantity
    // counts as 1; a name the lookup does not know keeps its line, with price 0 and no id.
    QTest::newRow("x, ×, yalin, bos parca") << "2 x Çay, 3×Su\nSimit,, "
                                            << "Çay:2:20:1;Su:3:0:-;Simit:1:0:-";
    QTest::newRow("ondalik nokta") << "1.5 x Çay"
                                   << "Çay:1.5:20:1";
    // The comma always separates, so "2,5 x Çay" gives a product named "2" with quantity 1, and
    // then 5 of Çay. Only the point works as a decimal mark.
    QTest::newRow("ondalik virgul ikiye boler") << "2,5 x Çay"
                                                << "2:1:0:-;Çay:5:20:1";
    QTest::newRow("buyuk X") << "4X Çay "
                             << "Çay:4:20:1";
    QTest::newRow("bos") << ""
                         << "";
  }
  void cozumle() {
    QFETCH(QString, metin);
    QFETCH(QString, satirlar);
    // Stands in for the product list and knows only Çay, as price 20 and id 1; nullopt is the "not
    // found" answer.
    const auto bul = [](const QString &ad) -> std::optional<std::pair<double, qint64>> {
      if (ad == QStringLiteral("Çay")) return std::pair{20.0, qint64(1)};
      return std::nullopt;
    };
    QCOMPARE(satirlarMetni(kasa_iade::detail::cozumle(metin, bul)), satirlar);
  }

  // Covers loosely typed lines: the text "2" is read as 2, "1.5" as 1.5, but "1,5" and a missing
  // quantity become 0. The id 7.9 is cut to 7, the bare 3 is skipped, and a text price such as "9"
  // counts as 0 although a text quantity is read.
  void kaynakSatirlari() {
    const auto s = kasa_kayitlari::kaynakSatirlari(j(R"([
      {"ad": "A", "adet": "2", "fiyat": 5, "urunId": 7.9}, {"ad": "B", "adet": "1,5"}, {"ad": "C", "adet": "1.5"},
      {"ad": "D"}, 3, {"adet": 4, "fiyat": "9"}])"));
    QCOMPARE(satirlarMetni(s), QStringLiteral("A:2:5:7;B:0:0:-;C:1.5:0:-;D:0:0:-;:4:0:-"));
    // A map in place of the list gives no lines rather than an error.
    QVERIFY(kasa_kayitlari::kaynakSatirlari(j("{}")).isEmpty());
  }

  // The comparison is on the written text, so key order counts as well as values. Whole numbers
  // are written without a decimal part, and a line without an id leaves the "urunId" key out
  // instead of sending null.
  void satirMap() {
    QCOMPARE(destek::yazi(kasa_kayitlari::satirMap(Satir{QStringLiteral("Ayran"), 2, 12.5, 4})),
             QStringLiteral(R"({"urunId":4,"ad":"Ayran","adet":2,"fiyat":12.5})"));
    QCOMPARE(destek::yazi(kasa_kayitlari::satirMap(Satir{QStringLiteral("X"), 1.5, 0, std::nullopt})),
             QStringLiteral(R"({"ad":"X","adet":1.5,"fiyat":0})"));
  }

  // The receipt number and package key come from the package, the order number and phone from the
  // order record. Name and address come from the record first and fall back to the package.
  void kaynakMetinleri_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("kayit dolu")
        << R"({"siparisNo":"S1","musteriAdi":"Ece","telefon":"0532","adres":"Moda"})"
        << R"({"siparisNo":"S1","adisyonNo":"A-7","paketAnahtar":"-K","musteriAdi":"Ece","telefon":"0532","adres":"Moda"})";
    // An empty text counts as missing, so the package's name and address step in. The phone stays
    // empty, as neither side has one here.
    QTest::newRow("bos ad ve adres pakete duser")
        << R"({"siparisNo":"S1","musteriAdi":"","adres":""})"
        << R"({"siparisNo":"S1","adisyonNo":"A-7","paketAnahtar":"-K","musteriAdi":"Paket Adı","telefon":"","adres":"Paket Adresi"})";
    // Numbers are not turned into text: 42 as an order number gives "", and 7 as a name falls back
    // to the package's name.
    QTest::newRow("metin olmayanlar bos")
        << R"({"siparisNo":42,"telefon":5321,"musteriAdi":7})"
        << R"({"siparisNo":"","adisyonNo":"A-7","paketAnahtar":"-K","musteriAdi":"Paket Adı","telefon":"","adres":"Paket Adresi"})";
    QTest::newRow("kayit yok")
        << "{}"
        << R"({"siparisNo":"","adisyonNo":"A-7","paketAnahtar":"-K","musteriAdi":"Paket Adı","telefon":"","adres":"Paket Adresi"})";
  }
  void kaynakMetinleri() {
    QFETCH(QString, kayit);
    QFETCH(QString, beklenen);
    const Json paket =
        j(R"({"_anahtar":"-K","adisyonNo":"A-7","musteriAdi":"Paket Adı","adres":"Paket Adresi"})");
    // The bytes from toUtf8() live until the end of this full expression, which covers the parse
    // in j(). A pointer kept from an earlier statement would dangle.
    QCOMPARE(destek::yazi(kasa_kayitlari::kaynakHaritasi(j(kayit.toUtf8().constData()), paket)), beklenen);
  }

  // "alinan" is the worth of the goods taken back, "verilen" that of the goods handed over. With
  // 45 and 60 the customer pays the 15 between them. The flag is false only in the rows where the
  // courier pays out.
  void kapida_data() {
    QTest::addColumn<double>("alinan");
    QTest::addColumn<double>("verilen");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("yesil");
    QTest::newRow("iade oder") << 45.0 << 0.0 << "müşteriye 45,00 ₺ öder" << false;
    QTest::newRow("esit para yok") << 45.0 << 45.0 << "para yok" << true;
    QTest::newRow("fark alir") << 45.0 << 60.0 << "müşteriden 15,00 ₺ alır" << true;
    // In doubles 0.1 + 0.2 is slightly more than 0.3. Without rounding to the kuruş the tiny rest
    // would read as money to collect.
    QTest::newRow("kurus yuvarlanir") << 0.3 << 0.1 + 0.2 << "para yok" << true;
    QTest::newRow("binlik") << 1234.5 << 0.0 << "müşteriye 1.234,50 ₺ öder" << false;
  }
  void kapida() {
    QFETCH(double, alinan);
    QFETCH(double, verilen);
    QFETCH(QString, metin);
    QFETCH(bool, yesil);
    // kapidaTutar gives the signed difference and kapiMetni turns it into the text and the green
    // flag, so each row tests the two together.
    const auto [m, y] = kasa_iade::detail::kapiMetni(kasa_iade::detail::kapidaTutar(alinan, verilen));
    QCOMPARE(m, metin);
    QCOMPARE(y, yesil);
  }

  // The rows fix the order of precedence between the time stamps. A closing stamp wins over
  // everything else, even with "kuryeTeslim" set, and a missing code leaves the text ending in "·
  // ".
  void iadeDurumu_data() {
    const qint64 t = 1700000000000;
    QTest::addColumn<QString>("iade");
    QTest::addColumn<QString>("metin");
    QTest::newRow("kapandi") << R"({"kapanis":1,"kod":"R-7","kuryeTeslim":1})"
                             << "Kapandı · R-7";
    QTest::newRow("kapandi kodsuz") << R"({"kapanis":1})"
                                    << "Kapandı · ";
    QTest::newRow("kurye teslim etti")
        << R"({"kuryeTeslim":1700000000000})"
        << "Kurye teslim etti (" + saat(t) + "); işletme \"Teslim aldım\" demeli";
    QTest::newRow("isletme aldi") << R"({"yoneticiTeslim":1})"
                                  << "İşletme teslim aldı; kurye 'İadeyi teslim ettim' demeli";
    // Once both sides have confirmed, neither "the other must confirm" text fits, so the state
    // falls through to the courier's pick-up time.
    QTest::newRow("ikisi de") << R"({"yoneticiTeslim":1,"kuryeTeslim":1,"kuryeAldi":1700000000000})"
                              << "Kurye müşteriden aldı (" + saat(t) + "), dönüyor";
    QTest::newRow("bekleniyor") << R"({})"
                                << "Kurye bekleniyor";
  }
  void iadeDurumu() {
    QFETCH(QString, iade);
    QFETCH(QString, metin);
    QCOMPARE(paket_ekleri::iadeDurumu(j(iade.toUtf8().constData())), metin);
  }

  // The chooser searches once 350 ms after the last key and drops the older,
  // slower answer; the chosen package's lines come from the backend, the
  // exchange is confirmed in two steps, a failed send keeps the step.
  void degisiklikYolu() {
    QWidget kasa;
    kasa.show();
    bool bitti = false;
    // The pointers are passed as parameters because a coroutine copies those into its frame;
    // captures would stay in the lambda object and depend on its lifetime.
    auto ac = [](QWidget *k, bool *b) -> QCoro::Task<> {
      co_await kasa_alim::alimFormuAc(k, QStringLiteral("F1"), QStringLiteral("Demo"));
      *b = true;
    };
    // The task is kept in a variable while the form is open; "bitti" turns true only after
    // alimFormuAc has finished.
    auto is = ac(&kasa, &bitti);
    QDialog *d = nullptr;
    QTRY_VERIFY((d = diyalog(QStringLiteral("alimDiyalogu"))));
    QTRY_COMPARE(yazisi(d, QStringLiteral("baslik")), QStringLiteral("Müşteriden alım"));
    // Delays just one call, so it is set right before the tap that opens the history tab. The
    // unfiltered first answer then arrives after the answer for "Sel", which is the order the test
    // needs.
    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 1500, "adet": 1})"));
    dugme(d, QStringLiteral("Değişiklik / İptal"))->click();
    QLineEdit *ara = nullptr;
    QTRY_VERIFY((ara = ogesi<QLineEdit>(d, QStringLiteral("gecmisAra"))));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa")).size(), 1u);
    QVERIFY(etiketVar(d, QStringLiteral("Yükleniyor…")));
    QTest::keyClicks(ara, QStringLiteral("Sel"));
    // Three keys add one call, not three: the first load plus a single search.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa")).size(), 2u);
    auto *g = d->findChild<kasa_iade::GecmistenIade *>();
    // Waits until both answers have arrived, the dropped one included. Without this the row check
    // below could pass before the late answer had its chance to overwrite the list.
    QTRY_COMPARE_WITH_TIMEOUT(g->gelenCevap_, 2, 20000);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa")).size(), 2u);
    const Json c = ortam_.cagrilar(QStringLiteral("paket_gecmisi_sayfa"));
    // With an empty search box the argument is sent as null, not as an empty text.
    QCOMPARE(c[0]["govde"]["ara"], Json(nullptr));
    QCOMPARE(c[1]["govde"]["ara"], Json("Sel"));
    const Json &filtre = c[1]["govde"]["filtre"];
    // 2592000000 ms is 30 days (30 × 86400000), the window used when no dates are picked.
    QCOMPARE(filtre["son"].get<qint64>() - filtre["bas"].get<qint64>(), 2592000000LL);
    QCOMPARE(destek::yazi(filtre["durumlar"]), QStringLiteral(R"(["Zamanında Teslim","Geç Teslim"])"));
    QCOMPARE(c[1]["govde"]["firma"], Json("F1"));
    // Only the newer answer's one row is on screen.
    QTRY_COMPARE(d->findChildren<QPushButton *>(QStringLiteral("gecmisSatir")).size(), 1);
    QVERIFY(d->maximumWidth() == 672);

    d->findChild<QPushButton *>(QStringLiteral("gecmisSatir"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("iadePenceresi")));
    QTRY_VERIFY(etiketVar(d, QStringLiteral("Müşteri yanlış gelen ürünleri işaretlemiş; seçili geldi.")));
    QCOMPARE(dugme(d, QStringLiteral("‹ Geri")) != nullptr, true);
    QWidget *s0 = nullptr, *s1 = nullptr;
    QTRY_VERIFY((s0 = ogesi(d, QStringLiteral("satir0"))) && (s1 = ogesi(d, QStringLiteral("satir1"))));
    QVERIFY(!ogesi(d, QStringLiteral("satir2")));                         // the entry that is no map
    QCOMPARE(yazisi(s1, QStringLiteral("miktar")), QStringLiteral("1"));  // marked: whole
    QCOMPARE(yazisi(s0, QStringLiteral("miktar")), QStringLiteral("—"));
    QVERIFY(!ogesi<QAbstractButton>(s1, QStringLiteral("arti"))->isEnabled());  // at the ordered quantity
    // Only the marked Ayran is chosen so far: 1 × 25.
    QCOMPARE(yazisi(d, QStringLiteral("kapida")), QStringLiteral("Kurye kapıda: müşteriye 25,00 ₺ öder"));
    // "+" twice on the first line, then it stops at the ordered 2.
    for (int i = 0; i < 2; ++i) {
      // The row is looked up again for each tap, so the test does not depend on the same widget
      // surviving a change of quantity.
      ogesi<QAbstractButton>(ogesi(d, QStringLiteral("satir0")), QStringLiteral("arti"))->click();
      QTRY_COMPARE(yazisi(ogesi(d, QStringLiteral("satir0")), QStringLiteral("miktar")),
                   QString::number(i + 1));
    }
    QVERIFY(!ogesi<QAbstractButton>(ogesi(d, QStringLiteral("satir0")), QStringLiteral("arti"))->isEnabled());

    // Exchange: two taps on one suggestion give one line of 2.
    dugme(d, QStringLiteral("Değiştir…"))->click();
    QLineEdit *urunAra = nullptr;
    QTRY_VERIFY((urunAra = ogesi<QLineEdit>(d, QStringLiteral("urunAra"))));
    for (int i = 0; i < 2; ++i) {
      // "şal" fits both Şalgam products of the scenario, which also shows that the search ignores
      // case; only the active one may be offered.
      urunAra->setText(QStringLiteral("şal"));
      QAbstractButton *o = nullptr;
      QTRY_VERIFY((o = ogesi<QAbstractButton>(d, QStringLiteral("oneri"))));
      QCOMPARE(d->findChildren<QPushButton *>(QStringLiteral("oneri")).size(),
               1);  // the inactive one is left out
      o->click();
      QTRY_COMPARE(yazisi(d, QStringLiteral("yerineMiktar")), QString::number(i + 1));
    }
    // Taken back 2 × 150 + 1 × 25 = 325, handed over 2 × 30 = 60, so 265 goes to the customer.
    QCOMPARE(yazisi(d, QStringLiteral("kapida")), QStringLiteral("Kurye kapıda: müşteriye 265,00 ₺ öder"));
    ogesi<QCheckBox>(d, QStringLiteral("paketSayilsin"))->setChecked(false);
    dugme(d, QStringLiteral("Değiştir"))->click();
    QTRY_VERIFY(dugme(d, QStringLiteral("Onayla, Havuz'a gönder")));
    // "Değiştir" only opens the confirm step; nothing may reach the backend before the second tap.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("iade_baslat")).size(), 0u);

    // The first send fails: the step stays with the error.
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"iade_baslat","adet":1,"hata":{"message":"IADE: Kurye yok"}})"));
    dugme(d, QStringLiteral("Onayla, Havuz'a gönder"))->click();
    QTRY_VERIFY(ogesi(d, QStringLiteral("hata")));
    // The "IADE: " prefix of the backend's message is cut off before it is shown.
    QCOMPARE(yazisi(d, QStringLiteral("hata")), QStringLiteral("Kurye yok"));
    QTRY_VERIFY(dugme(d, QStringLiteral("Onayla, Havuz'a gönder"))->isEnabled());
    // The failure was set for one call only, so the same tap now gets the scenario's normal
    // answer.
    dugme(d, QStringLiteral("Onayla, Havuz'a gönder"))->click();
    QTRY_VERIFY(dugme(d, QStringLiteral("Tamam")));
    QVERIFY(etiketVar(d, QStringLiteral("✓ İade / değişim paketi Havuz'a düştü; sıradaki kuryeye gider.")));
    const Json ib = ortam_.cagrilar(QStringLiteral("iade_baslat"));
    QCOMPARE(ib.size(), 2u);
    // The failed call is logged too, so index 1 is the retry, and it must carry the full choice.
    // The customer name comes from the package because the record's is empty, Ayran's text
    // quantity "1" goes out as a number, and "paket_sayilsin" follows the cleared check box.
    QCOMPARE(destek::yazi(ib[1]["govde"]), destek::yazi(j(R"({"f":"F1","tur":"degisim",
      "kaynak":{"siparisNo":"S-9","adisyonNo":"A-1","paketAnahtar":"-P1","musteriAdi":"Selin Aydın",
                "telefon":"05321234567","adres":"Moda Cd. 5"},
      "alinacak":[{"urunId":1,"ad":"Adana Dürüm","adet":2,"fiyat":150},{"urunId":2,"ad":"Ayran","adet":1,"fiyat":25}],
      "goturulecek":[{"urunId":3,"ad":"Şalgam","adet":2,"fiyat":30}],
      "paket_sayilsin":false})")));
    dugme(d, QStringLiteral("Tamam"))->click();
    // The wait also protects the locals: the coroutine holds pointers to "kasa" and "bitti", so it
    // has to finish before this function returns.
    QTRY_VERIFY(bitti);
  }

  // A plain return drops the replacement lines; "‹ Geri" brings the list back.
  void iadeAlGeri() {
    QWidget kasa;
    kasa.show();
    // Declared after its parent, so it is destroyed first and leaves the parent's child list. In
    // the reverse order the parent would delete an object on the stack.
    kasa_iade::GecmistenIade g(
        QStringLiteral("F1"), [] {}, &kasa);
    g.show();
    QTRY_COMPARE(g.findChildren<QPushButton *>(QStringLiteral("gecmisSatir")).size(),
                 2);  // the purchase is left out
    QCOMPARE(yazisi(&g, QStringLiteral("ad")), QStringLiteral("Selin Aydın"));
    g.findChild<QPushButton *>(QStringLiteral("gecmisSatir"))->click();
    QTRY_VERIFY(etiketVar(&g, QStringLiteral("Müşteri yanlış gelen ürünleri işaretlemiş; seçili geldi.")));
    // The marked Ayran is already selected, so the return can start without touching a quantity.
    QTRY_VERIFY(dugme(&g, QStringLiteral("İade al"))->isEnabled());
    dugme(&g, QStringLiteral("İade al"))->click();
    QTRY_VERIFY(dugme(&g, QStringLiteral("Vazgeç")));
    dugme(&g, QStringLiteral("Vazgeç"))->click();
    QTRY_VERIFY(dugme(&g, QStringLiteral("İade al")));
    dugme(&g, QStringLiteral("‹ Geri"))->click();
    QTRY_COMPARE(g.findChildren<QPushButton *>(QStringLiteral("gecmisSatir")).size(), 2);
    // Cancelling at the confirm step and going back must leave no trace at the backend.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("iade_baslat")).size(), 0u);
  }

  // The returns panel: closed, received and open returns; "Teslim aldım" and
  // the two-step opening.
  void iadeGonder() {
    QWidget kasa;
    kasa.show();
    // The order number has to be "S-9", the argument the scenario's "iade_kaynagi" answer is tied
    // to.
    kasa_iade::IadeGonder p(QStringLiteral("F1"), j(R"({"_anahtar":"-P1"})"), j(R"({"siparisNo":"S-9"})"),
                            &kasa);
    p.show();
    QTRY_COMPARE(p.findChildren<QWidget *>(QStringLiteral("iade")).size(), 3);
    QVERIFY(etiketVar(&p, QStringLiteral("Kapandı · R-1")));
    QVERIFY(etiketVar(&p, QStringLiteral("(kuryeye paket sayılmaz)")));
    // Only the open return that the business has not received has the key.
    QCOMPARE(p.findChildren<QAbstractButton *>(QStringLiteral("teslimAldim")).size(), 1);
    p.findChild<QAbstractButton *>(QStringLiteral("teslimAldim"))->click();
    // The first read fills the panel, the second follows the "Teslim aldım" call. Waiting for it
    // means that call is already in the log when its body is read below.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("iade_kaynagi")).size(), 2u);
    QCOMPARE(destek::yazi(ortam_.cagrilar(QStringLiteral("iade_yonetici_teslim"))[0]["govde"]),
             QStringLiteral(R"({"f":"F1","iid":33})"));
    dugme(&p, QStringLiteral("↩ İade / değişim"))->click();
    QTRY_VERIFY(dugme(&p, QStringLiteral("Vazgeç")));
    dugme(&p, QStringLiteral("Vazgeç"))->click();
    QTRY_VERIFY(dugme(&p, QStringLiteral("↩ İade / değişim")));
    // Opening and cancelling the return step works on the data already read, so the count stays at
    // 2.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("iade_kaynagi")).size(), 2u);
  }

  // A read of the returns again that fails or is no map keeps the returns
  // shown, under its text (they were wiped, as if the order had none).
  void iadeGonderOkunamadi_data() {
    // Each row holds only the answer part. A list and a plain text are both valid JSON but no map,
    // so they get the general text; a backend error shows its own message without the prefix.
    QTest::addColumn<QByteArray>("cevap");
    QTest::addColumn<QString>("metin");
    QTest::newRow("liste") << QByteArray(R"({"cevap": [{"iadeler": []}]})") << "İade bilgisi okunamadı.";
    QTest::newRow("metin") << QByteArray(R"({"cevap": "iadeler"})") << "İade bilgisi okunamadı.";
    QTest::newRow("hata") << QByteArray(R"({"hata": {"message": "IADE: Sunucu meşgul"}})") << "Sunucu meşgul";
  }
  void iadeGonderOkunamadi() {
    QFETCH(QByteArray, cevap);
    QFETCH(QString, metin);
    QWidget kasa;
    kasa.show();
    kasa_iade::IadeGonder p(QStringLiteral("F1"), j(R"({"_anahtar":"-P1"})"), j(R"({"siparisNo":"S-9"})"),
                            &kasa);
    p.show();
    // The good first read must be on screen before the answer is replaced, otherwise there would
    // be no returns to keep.
    QTRY_COMPARE(p.findChildren<QWidget *>(QStringLiteral("iade")).size(), 3);
    Json c = j(cevap.constData());
    c["tur"] = "rpc";
    c["ad"] = "iade_kaynagi";
    ortam_.arka().cevapAyarla(c);
    // "Teslim aldım" is what triggers the second read, which now meets the bad answer.
    p.findChild<QAbstractButton *>(QStringLiteral("teslimAldim"))->click();
    QTRY_VERIFY(p.findChild<QLabel *>(QStringLiteral("hata")));
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("hata"))->text(), metin);
    QCOMPARE(p.findChildren<QWidget *>(QStringLiteral("iade")).size(), 3);
    QVERIFY(etiketVar(&p, QStringLiteral("Kapandı · R-1")));
  }
};

// Creates the QApplication the widgets need and runs the private slots in order of declaration.
// The .moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstKasaIade)
#include "tst_kasa_iade.moc"
