// The money helpers of the payment boxes and the boxes themselves against the
// stand-in: number and money texts, the collapsible section, the payment
// methods (adding, removing, the "POS" badge, a list that failed to load) and
// the referral number.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "bekle.h"
#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_arka.h"
#include "isletme_ayar/isletme_ayar_para_bakiye.h"
#include "isletme_ayar/isletme_ayar_para_kampanya.h"
#include "isletme_ayar/isletme_ayar_para_kullanicilar.h"
#include "isletme_ayar/isletme_ayar_para_odeme.h"
#include "isletme_ayar/isletme_ayar_para_referans.h"
#include "isletme_ayar/isletme_ayar_para_reklam.h"
#include "isletme_ayar/isletme_ayar_para_sadakat.h"
#include "ortak/ayar_parcalari/isletme_ayar_odeme_ortak.h"
#include "ortak/ogeler/dugme_duzenleme.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "ortak/ogeler/panel.h"
#include "oturumlu_ortam.h"
#include "sayfalar/izinler.h"
#include "tikla.h"
#include "veri/cihaz_yetkisi.h"
#include "veri/merkez.h"
#include "zemvar/oturum.h"
#include "zemvar/para.h"

using destek::j;
namespace ooo = isletme_ayar_odeme_ortak;
namespace sdk = isletme_ayar_sadakat;
namespace ik = isletme_kullanicilari;

namespace {

Json paraKutulariSenaryosu() {
  return j(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "u-p", "email": "p@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {
      "firmalar": {
        "F1": {"odemeSekilleri": {"Nakit": true, "Multinet": true}},
        "F2": {"ad": "Bos"},
        "F3": {"odemeSekilleri": {"Nakit": true}}
      }
    },
    "fonksiyonlar": {"baglanti": {"cevap": {"hata": "Tutar çok düşük"}},
      "giris": [
        {"arguman": {"is": "sorumlu_hesabi", "eposta": "var@t.test"}, "durum": 400,
         "cevap": {"kod": "SORUMLU", "mesaj": "Bu e-posta başka bir hesapta."}},
        {"arguman": {"is": "sorumlu_hesabi"}, "cevap": {"tamam": true}}
      ]},
    "rpc": {
      "sadakat_yonetimi": {"cevap": {
        "ayar": {"tur": "damga", "hediyeTuru": "urun", "hediyeUrun": 99, "hediyeTutar": 0, "puanYuzde": 5},
        "musteri": 42, "bekleyenHediye": 3, "bekleyenPuan": 1234.5,
        "kuponlar": [
          {"id": 1, "kod": "YAZ10", "tur": "yuzde", "deger": 10, "altSinir": 200, "baslangic": 1746057600000,
           "kisiSinir": 1, "kanallar": ["site", "kasa"], "aktif": true, "kullanim": 3, "toplamSinir": 100,
           "indirim": 150},
          {"id": 2, "kod": "ESKI", "tur": "tutar", "deger": 50, "aktif": false, "kullanim": 0, "toplamSinir": 0,
           "indirim": 0},
          "bozuk"
        ]}},
      "firma_urunleri": {"cevap": [
        {"ad": "Icecek", "kategori": "İçecek", "urunler": [{"id": 7, "ad": "Ayran", "aktif": true, "fiyat": 40}, {"id": 8, "ad": "Kola", "aktif": false},
                                     {"id": "x", "ad": "Bozuk"}]},
        {"ad": "Tatli", "urunler": [{"id": 9, "ad": "Baklava"}]}
      ]},
      "bakiyem": {"cevap": {"bakiye": 1250.5, "bekleyen": 300, "kartAcik": true, "kartTest": true,
        "havaleIban": "TR12 0006 4000 0011 2345 6789 01", "havaleUnvan": "Velnora Teknoloji A.Ş.",
        "hareketler": [
          {"tur": "reklam_iade", "tutar": 75, "zaman": 1772708820000, "durum": "bekliyor"},
          {"tur": "reklam", "tutar": -40, "zaman": 1772708820000, "aciklama": "  Yaz kampanyası ", "notu": ""},
          {"tur": "ozel_tur", "tutar": 10, "durum": "iptal"}
        ]}},
      "havale_bildir": {"cevap": {"bakiye": 1250.5, "bekleyen": 800, "kartAcik": true}},
      "isletme_kullanicilarim": {"cevap": {"patronSatis": true, "liste": [
        {"id": 11, "ad": "Ayşe Müdür", "eposta": "ayse@t.test", "durum": "aktif", "satis": true,
         "gunKodu": "4821", "ozellikler": {"sFis": "salt"}},
        {"id": 12, "ad": "Veli Sorumlu", "eposta": "veli@t.test", "durum": "kapali", "merkezHesabi": true,
         "bolumler": ["/panel/stok"]},
        {"id": 13, "ad": "Can", "eposta": "can@t.test", "durum": "davet", "davetKodu": "DV1"},
        {"id": 14, "ad": "Eda", "durum": "askida"},
        "bozuk"
      ]}},
      "isletme_kullanicisi_guncelle": {"cevap": {"patronSatis": true, "liste": [
        {"id": 11, "ad": "Ayşe Müdür", "durum": "kapali", "bolumler": []}]}},
      "isletme_kullanicisi_dugmeler": {"cevap": {"patronSatis": true, "liste": [{"id": 11, "ad": "Ayşe Müdür"}]}},
      "patron_satis_ayarla": {"cevap": {"patronSatis": false, "liste": []}},
      "merkez_durumum": {"cevap": {"acik": false}},
      "kampanyalarim": {"cevap": {"onayli": 120, "whatsapp": true, "bakiye": 900, "puanAcik": false, "altOdul": 1,
        "kampanyalar": [
          {"baslik": "Bahar", "zaman": 1772708820000, "musteriSayisi": 80, "acilan": 30, "odul": 2, "maliyet": 160,
           "iade": 0, "metin": "Bahar indirimi"},
          {"baslik": "Kış", "odul": "1,5", "maliyet": 90, "iade": 45}
        ]}},
      "kampanya_gonder": {"cevap": {"onayli": 120, "whatsapp": true, "bakiye": 600, "puanAcik": true,
        "kampanyalar": [{"baslik": "Yeni"}]}},
      "firma_reklamlarim": {"cevap": {"bakiye": 500, "altUcret": 0.5, "il": "İzmir", "dogrulanmis": false,
        "reklamlar": [
          {"id": 5, "baslik": "Dürüm", "kapsam": "bolgesel", "hedef": {"iller": ["İzmir"]}, "aktif": true,
           "onay": "onayli", "butce": 300, "harcanan": 100, "kalan": 200, "izleme": 400, "kisi": 350, "sikayet": 2,
           "urunler": [{"id": 7}], "indirim": 10},
          {"id": 4, "baslik": "Eski", "kapsam": "ulusal", "aktif": false, "onay": "onayli"},
          {"id": 3, "baslik": "Red", "kapsam": "bolgesel", "aktif": false, "onay": "red", "redNotu": " Görsel yok "}
        ]}},
      "firma_reklam_ver": {"cevap": {"bakiye": 200, "altUcret": 0.5, "il": "İzmir", "reklamlar": []}},
      "firma_reklam_durdur": {"cevap": {"bakiye": 700, "altUcret": 0.5, "il": "İzmir", "reklamlar": [
        {"id": 5, "baslik": "Dürüm", "aktif": false, "onay": "onayli", "kapanmaNedeni": "durduruldu"}]}},
      "sadakat_ayari_kaydet": {"bos": true},
      "kupon_kaydet": {"bos": true},
      "kupon_sil": {"bos": true},
      "referans_durumum_isletme": {"cevap": {"oran": 10, "girilebilir": true}},
      "referans_kaydet": {"cevap": {"oran": 10, "girilebilir": false,
        "referans": {"ad": "Hızlı Kurye", "kod": "K7", "baslangic": "01.02.2026", "bitis": "01.02.2027"}}}
    }
  })");
}

// Keys come out in the order the Json type holds them, and the tests compare that order too: F1
// gives Nakit before Multinet although M sorts before N. A value that is no object, such as a
// missing node, gives an empty list.
QStringList paraAnahtarlari(const Json &harita) {
  QStringList l;
  if (harita.is_object())
    for (auto it = harita.begin(); it != harita.end(); ++it) l << QString::fromStdString(it.key());
  return l;
}

// Strict truth: the JSON boolean true counts, while the text "true" or the number 1 gives false.
// The type is checked first because get<bool>() throws on another type.
bool paraDogru(const Json &d) { return d.is_boolean() && d.get<bool>(); }

// The coupon table's line of a code; nothing when it is not listed.
const KuponModeli::Satir *sadakatKuponu(const SadakatKuponKutusu &k, const QString &kod) {
  // Row 0 of the model is the head line, so coupons run from 1 up to and including kuponSayisi().
  // The result is the address of the model's own line; the tests use it at once, before another
  // read can change the lines.
  const KuponModeli *m = k.kuponModeli();
  for (int r = 1; r <= m->kuponSayisi(); ++r)
    if (m->satir(r).kod == kod) return &m->satir(r);
  return nullptr;
}

// A press on "Düzenle" (or "Sil") of a coupon's line; false without the line.
bool sadakatTikla(const SadakatKuponKutusu &k, const QString &kod, bool sil = false) {
  // A redraw shows its new list on the next turn of the event loop.
  KuponListesi *l = nullptr;
  // Waits up to five seconds for a visible list. Giving up returns false, so the caller's QVERIFY
  // fails at the press and not later at a missing form.
  if (!QTest::qWaitFor(
          [&] {
            // The list is fetched again on each try, because a redraw may have put another one in
            // place. After the wait, l is the list that is on screen.
            l = k.kuponListesi();
            return l && l->isVisible();
          },
          5000))
    return false;
  const KuponModeli *m = k.kuponModeli();
  for (int r = 1; r <= m->kuponSayisi(); ++r)
    if (m->satir(r).kod == kod) {
      // "Düzenle" and "Sil" are not child buttons: the list's drawing object works out their areas
      // from the line's rectangle and the font. visualRect() gives viewport coordinates, so the
      // click below goes to the viewport and not to the list itself.
      const QRect satir = l->visualRect(m->index(r));
      const QRect a =
          sil ? l->cizici()->silAlani(satir, l->font()) : l->cizici()->duzenleAlani(satir, l->font());
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, a.center());
      return true;
    }
  return false;
}

// Each payment row is found by its object name, "odeme:" and the method's name, and its delete
// button by "sil" inside that row. A missing row gives nullptr, which is why a caller that has
// just caused a redraw waits for the button before it reads its state.
QPushButton *paraSilDugmesi(QWidget *kutu, const QString &ad) {
  auto *satir = kutu->findChild<QWidget *>(QStringLiteral("odeme:") + ad);
  return satir ? satir->findChild<QPushButton *>(QStringLiteral("sil")) : nullptr;
}

}  // namespace

class TstParaKutulari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;

 private Q_SLOTS:
  // The script is loaded and the user signed in once, before the first test. Tests that need other
  // data load their own changed copy and sign in again.
  void initTestCase() { ortam_.kur(paraKutulariSenaryosu(), QStringLiteral("p@t.test")); }
  void init() { ortam_.hazirla(); }
  void cleanup() {
    // A failed step must not leave the on-screen edit on for the next test.
    cihaz_yetkisi::dugmeDuzenleme().ayarla(std::nullopt);
    // Both switches of the on-screen edit are global to the process, so the mode's record and its
    // change flag are cleared here whichever test ran. QtTest calls cleanup() after a failed test
    // as well.
    dugme_duzenle_kipi::degisti().ayarla(false);
    ortam_.bitir();
  }

  // ------------------------------------------------------------ helpers

  void trSayi_data() {
    // enAz is the smallest number of decimals to show, and two is the most. 1234.5 with 0 gives
    // "1.234,5", with 2 it gives "1.234,50", and asking for 5 still gives two: "3,00".
    QTest::addColumn<double>("sayi");
    QTest::addColumn<int>("enAz");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("milyon") << 1234567.891 << 0 << "1.234.567,89";
    QTest::newRow("bir ondalik") << 1234.5 << 0 << "1.234,5";
    QTest::newRow("iki ondalik") << 1234.5 << 2 << "1.234,50";
    QTest::newRow("tam") << 12.0 << 0 << "12";
    QTest::newRow("kucuk") << 0.004 << 0 << "0";
    // Rounding comes before grouping: 999.999 becomes 1000.00 first, and then gets its thousands
    // point and loses its zero decimals.
    QTest::newRow("yuvarlanan") << 999.999 << 0 << "1.000";
    QTest::newRow("eksi yarim") << -0.5 << 0 << "-0,5";
    // The sign must not be counted as a digit when the thousands are grouped: the point falls
    // after the 1, and the minus stays in front.
    QTest::newRow("eksi binlik") << -1234.5 << 2 << "-1.234,50";
    QTest::newRow("bir milyon") << 1000000.0 << 0 << "1.000.000";
    QTest::newRow("enAz ikiden buyuk") << 3.0 << 5 << "3,00";
  }
  void trSayi() {
    QFETCH(double, sayi);
    QFETCH(int, enAz);
    QFETCH(QString, beklenen);
    QCOMPARE(ooo::trSayi(sayi, enAz), beklenen);
  }

  // The grouping works on a text of digits, counted from the right in threes. The lengths that
  // matter are none, exactly three and exactly six, where a point placed too early would give a
  // leading ".123".
  void binlik_data() {
    QTest::addColumn<QString>("rakamlar");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("bos") << ""
                         << "";
    QTest::newRow("uc") << "123"
                        << "123";
    QTest::newRow("dort") << "1234"
                          << "1.234";
    QTest::newRow("yedi") << "1234567"
                          << "1.234.567";
    QTest::newRow("alti") << "123456"
                          << "123.456";
  }
  void binlik() {
    QFETCH(QString, rakamlar);
    QFETCH(QString, beklenen);
    QCOMPARE(ooo::binlik(rakamlar), beklenen);
  }

  // Two ways of writing the same stored value: "kurus" always carries two decimals and the lira
  // sign, while "kisa" drops decimals that are zero and ends in TL. A missing value is written as
  // zero in both.
  void tlMetinleri_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<QString>("kurus");
    QTest::addColumn<QString>("kisa");
    QTest::newRow("ondalik") << Json(1234.5) << "1.234,50 ₺"
                             << "1.234,5 TL";
    QTest::newRow("tam") << Json(10) << "10,00 ₺"
                         << "10 TL";
    QTest::newRow("virgullu metin") << Json("12,3") << "12,30 ₺"
                                    << "12,3 TL";
    QTest::newRow("yok") << Json() << "0,00 ₺"
                         << "0 TL";
    // A stored text may use a comma for the decimals, as "12,3" above does, but grouped thousands
    // are not understood here and the value counts as 0. Text typed by a person goes through
    // tutarOku instead, which does read "1.234,56".
    QTest::newRow("binlikli metin") << Json("1.234,5") << "0,00 ₺"
                                    << "0 TL";
  }
  void tlMetinleri() {
    QFETCH(Json, deger);
    QFETCH(QString, kurus);
    QFETCH(QString, kisa);
    QCOMPARE(ooo::tlKurus(deger), kurus);
    QCOMPARE(para::tlYazi(ooo::sayiCozGercek(deger)), kisa);
  }

  // The reader for amounts typed by a person. A comma marks the decimals; a point is ambiguous,
  // and the rows below fix how it is decided. Currency marks are accepted in the places listed and
  // make the text unreadable elsewhere: "₺ 50" is read, "TL100" is not.
  void tutarOku_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<double>("beklenen");  // NaN: unreadable
    const double yok = std::nan("");
    QTest::newRow("binlik virgul lira") << QStringLiteral("1.234,56 ₺") << 1234.56;
    QTest::newRow("bosluklu binlik") << QStringLiteral("1 234,5") << 1234.5;
    QTest::newRow("TL") << QStringLiteral("100 TL") << 100.0;
    QTest::newRow("kucuk tl") << QStringLiteral("100tl") << 100.0;
    QTest::newRow("onde lira") << QStringLiteral("₺ 50") << 50.0;
    QTest::newRow("nokta ondalik") << QStringLiteral("1.5") << 1.5;
    QTest::newRow("iki ondalik") << QStringLiteral("12.34") << 12.34;
    // A point followed by exactly three digits is taken as a thousands mark when at most three
    // digits stand before it, so "1.234" is 1234 and "0.500" is 500. "1234.567" has four digits in
    // front, cannot be a grouping, and is read as a decimal.
    QTest::newRow("binlik nokta") << QStringLiteral("1.234") << 1234.0;
    QTest::newRow("iki binlik") << QStringLiteral("12.345.678") << 12345678.0;
    QTest::newRow("sifir binlik") << QStringLiteral("0.500") << 500.0;
    QTest::newRow("dort basamak nokta") << QStringLiteral("1234.567") << 1234.567;
    QTest::newRow("eksi") << QStringLiteral("-5") << -5.0;
    // With two points the text can only be grouped thousands, and a last group of one digit breaks
    // that pattern, so the whole text is unreadable instead of being guessed at.
    QTest::newRow("bozuk gruplar") << QStringLiteral("1.234.5") << yok;
    QTest::newRow("iki virgul") << QStringLiteral("1,2,3") << yok;
    QTest::newRow("onde TL") << QStringLiteral("TL100") << yok;
    QTest::newRow("yalniz TL") << QStringLiteral("TL") << yok;
    QTest::newRow("harfler") << QStringLiteral("abc") << yok;
    QTest::newRow("bos") << QString() << yok;
  }
  void tutarOku() {
    QFETCH(QString, girdi);
    QFETCH(double, beklenen);
    const double t = ooo::tutarOku(girdi);
    // NaN is not equal to itself under ==, so the unreadable rows ask isnan(). The same rows also
    // check the sibling tutarOkuSifir(), which turns an unreadable text into 0.
    if (std::isnan(beklenen)) {
      QVERIFY2(std::isnan(t), qPrintable(QString::number(t)));
      QCOMPARE(ooo::tutarOkuSifir(girdi), 0.0);
    } else {
      QCOMPARE(t, beklenen);
    }
  }

  void tutarOkuSifir() {
    // The zero form must also catch a text that a number parser would accept as infinite;
    // otherwise it would go on into sums and requests.
    QCOMPARE(ooo::tutarOkuSifir(QStringLiteral("Infinity")), 0.0);
    QCOMPARE(ooo::tutarOkuSifir(QStringLiteral("2,5")), 2.5);
    // Amounts are brought to whole kuruş: the third decimal of 2,345 is rounded up, giving 2.35.
    QCOMPARE(ooo::tutarOkuSifir(QStringLiteral("2,345")), 2.35);
  }

  void kisaTarih() {
    // The days below depend on the zone, so the test sets it and puts the old value back at the
    // end. qgetenv gives an empty text for an unset variable, which is why empty leads to
    // qunsetenv below. tzset() makes the C library take up the change each time.
    const QByteArray eski = qgetenv("TZ");
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    // 2026-03-05 11:07 UTC is 14:07 in Istanbul; 21:30 UTC is the next day there.
    QCOMPARE(ooo::kisaTarih(Json(qint64(1772708820000))), QStringLiteral("05.03.2026"));
    // The moment may also come as a text of milliseconds. This one is 21:30 UTC, half past
    // midnight of the next day in Istanbul, so the 06.03 shows that the local day is used.
    QCOMPARE(ooo::kisaTarih(Json("1772746200000")), QStringLiteral("06.03.2026"));
    // Zero milliseconds is the start of 1970. An unreadable text and a missing value are treated
    // the same way, so those three cannot be told apart by the date shown.
    QCOMPARE(ooo::kisaTarih(Json(0)), QStringLiteral("01.01.1970"));
    QCOMPARE(ooo::kisaTarih(Json("x")), QStringLiteral("01.01.1970"));
    QCOMPARE(ooo::kisaTarih(Json()), QStringLiteral("01.01.1970"));
    if (eski.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
  }

  // haritaListesi keeps only the records of a list, in their order: of five entries the two
  // objects remain. What is no list gives an empty list, and harita gives an empty object for what
  // is no object, so a caller can go on reading either result without a check of its own.
  void listeVeHarita() {
    const Json l = j(R"([1, {"a": 1}, "x", {"b": 2}, null])");
    const QList<Json> h = ooo::haritaListesi(l);
    QCOMPARE(h.size(), 2);
    QCOMPARE(h[0], j(R"({"a": 1})"));
    QCOMPARE(h[1], j(R"({"b": 2})"));
    QVERIFY(ooo::haritaListesi(j(R"({"a": 1})")).isEmpty());
    QVERIFY(ooo::haritaListesi(Json()).isEmpty());
    QCOMPARE(ooo::harita(l), Json::object());
    QCOMPARE(ooo::harita(Json()), Json::object());
    QCOMPARE(ooo::harita(j(R"({"a": [1]})")), j(R"({"a": [1]})"));
  }

  // The collapsible section calls its builder on opening, not when it is made. The counter proves
  // this: it is still 0 once the closed section is shown and 1 after the first press.
  void acilir() {
    int kurulan = 0;
    ooo::Acilir a(
        QStringLiteral("Ayrıntılar"),
        [&kurulan] {
          ++kurulan;
          auto *l = new QLabel(QStringLiteral("iç"));
          l->setObjectName(QStringLiteral("ic"));
          return l;
        },
        true);
    a.show();
    QVERIFY(!a.acik());
    QCOMPARE(a.baslikDugmesi()->text(), QStringLiteral("▸ Ayrıntılar"));
    QVERIFY(!a.findChild<QLabel *>(QStringLiteral("ic")));
    QCOMPARE(kurulan, 0);
    tikla(a.baslikDugmesi());
    QVERIFY(a.acik());
    // The arrow is part of the title's text, ▸ for closed and ▾ for open, and other tests read a
    // section's state from it.
    QCOMPARE(a.baslikDugmesi()->text(), QStringLiteral("▾ Ayrıntılar"));
    QVERIFY(a.findChild<QLabel *>(QStringLiteral("ic")));
    QCOMPARE(kurulan, 1);
    tikla(a.baslikDugmesi());
    QVERIFY(!a.acik());
    // Closing gives the content up: icerik() is null again, and the label built on opening is no
    // longer the section's content.
    QVERIFY(!a.icerik());
  }

  // ------------------------------------------------------------ payment methods

  void odemeVarsayilanlaraEkle() {
    // F2 has no stored method list, so the box offers its nine defaults. okundu() is still true: a
    // list that is absent was read successfully, unlike the failed read tested further down.
    OdemeYontemleriKutusu k(QStringLiteral("F2"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.liste().size(), 9);
    QVERIFY(k.okundu());
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("ekle"))->isEnabled());
    k.alan()->setText(QStringLiteral("  Havale "));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("ekle"))->isEnabled());
    // Adding to the defaults stores the complete list: nine defaults and "Havale" make ten entries
    // in the tree. Storing just the new name would leave the firm with one method. The blanks
    // typed around the name are cut off.
    tikla(k.findChild<QPushButton *>(QStringLiteral("ekle")));
    QTRY_COMPARE(k.liste().size(), 10);
    QTRY_VERIFY(k.alan()->text().isEmpty());
    QStringList beklenen = QStringList{"Multinet", "Pluxee", "Setcart",     "Token",        "Metropol",
                                       "Edenred",  "Nakit",  "Kredi Kartı", "Online Ödeme", "Havale"};
    QCOMPARE(k.liste(), beklenen);
    QCOMPARE(paraAnahtarlari(ortam_.arka().agac(QStringLiteral("firmalar/F2/odemeSekilleri"))), beklenen);
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("odeme:Havale")));
  }

  void odemeAyniAdVeUzunAd() {
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.liste(), (QStringList{"Nakit", "Multinet"}));
    // The same name in other letters: nothing happens, the text stays.
    k.alan()->setText(QStringLiteral("nakit"));
    QTest::keyClick(k.alan(), Qt::Key_Return);
    // Nothing is expected to be sent, and that can be checked only once outstanding answers are in
    // and the box has had its chance to send. web_yaz is the call by which the box stores its
    // list.
    QVERIFY(bekleYanitlar());
    QCOMPARE(k.alan()->text(), QStringLiteral("nakit"));
    QVERIFY(ortam_.cagrilar(QStringLiteral("web_yaz")).empty());
    // A pasted name of 40 characters is stored with its first 30.
    const QString uzun = QStringLiteral("Yemek kartı ve hediye çeki ödemesi 1234");
    QCOMPARE(uzun.size(), 39);
    // 39 characters and an "X" make 40. The shortened name is checked both in the box and in the
    // tree, so what is shown is what was stored.
    k.alan()->setText(uzun + QLatin1Char('X'));
    QTest::keyClick(k.alan(), Qt::Key_Return);
    QTRY_COMPARE(k.liste().size(), 3);
    QCOMPARE(k.liste().last(), uzun.left(30));
    QCOMPARE(paraAnahtarlari(ortam_.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri"))),
             (QStringList{"Nakit", "Multinet", uzun.left(30)}));
  }

  // Deleting removes the method from the box, from the tree and from the screen. The button of the
  // remaining one is waited for, since the rows are drawn again, and it is disabled: a firm keeps
  // at least one way to be paid.
  void odemeSil() {
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(paraSilDugmesi(&k, QStringLiteral("Nakit"))->isEnabled());
    tikla(paraSilDugmesi(&k, QStringLiteral("Nakit")));
    QTRY_COMPARE(k.liste(), QStringList{"Multinet"});
    QCOMPARE(paraAnahtarlari(ortam_.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri"))),
             QStringList{"Multinet"});
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("odeme:Nakit")));
    // The last method cannot go.
    QTRY_VERIFY(paraSilDugmesi(&k, QStringLiteral("Multinet")));
    QVERIFY(!paraSilDugmesi(&k, QStringLiteral("Multinet"))->isEnabled());
  }

  // Which names carry the "POS" badge. Card names and meal card brands do; cash, transfer and
  // online payment do not. "Kart veresiye" does not either, so the word "kart" in a name is not
  // enough by itself.
  void odemePos_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<bool>("pos");
    QTest::newRow("Multinet") << "Multinet" << true;
    QTest::newRow("Kredi Karti") << "Kredi Kartı" << true;
    QTest::newRow("Kapida kart") << "Kapıda kart" << true;
    QTest::newRow("Edenred") << "Edenred" << true;
    QTest::newRow("Nakit") << "Nakit" << false;
    QTest::newRow("Havale") << "Havale" << false;
    QTest::newRow("Online Odeme") << "Online Ödeme" << false;
    QTest::newRow("kart veresiye") << "Kart veresiye" << false;
  }
  void odemePos() {
    QFETCH(QString, ad);
    QFETCH(bool, pos);
    Json s = paraKutulariSenaryosu();
    // The list is emptied first so that the name under test is the only method stored. The script
    // is loaded after init() has signed in, so the sign-in is made again with the new data.
    s["agac"]["firmalar"]["F1"]["odemeSekilleri"] = Json::object();
    s["agac"]["firmalar"]["F1"]["odemeSekilleri"][ad.toStdString()] = true;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.liste(), QStringList{ad});
    auto *satir = k.findChild<QWidget *>(QStringLiteral("odeme:") + ad);
    QVERIFY(satir);
    // The badge is a label that exists only when it applies, so its presence is what is compared,
    // not a text or a visibility.
    QCOMPARE(bool(satir->findChild<QLabel *>(QStringLiteral("pos"))), pos);
  }

  // A list that failed to load: the fallback is shown, and a change is made
  // to the stored list read again, never to the fallback.
  void odemeOkunamayanListe() {
    // The fault is limited to one request whose content names odemeSekilleri, so the first read
    // fails and the next one succeeds. The box then shows its fallback of two methods with
    // okundu() false and no error text.
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "x", "adet": 1, "icerir": "odemeSekilleri"})"));
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.liste(), (QStringList{"Nakit", "Kredi Kartı"}));
    QVERIFY(!k.okundu());
    QVERIFY(k.hata().isEmpty());
    k.alan()->setText(QStringLiteral("Havale"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("ekle")));
    QTRY_VERIFY(k.alan()->text().isEmpty());
    // The proof that the fallback is never stored: the result holds Multinet, which was in the
    // tree but not on screen, and lacks "Kredi Kartı", which was on screen but not in the tree.
    // The read made before the write also turns okundu() to true.
    QCOMPARE(paraAnahtarlari(ortam_.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri"))),
             (QStringList{"Nakit", "Multinet", "Havale"}));
    QCOMPARE(k.liste(), (QStringList{"Nakit", "Multinet", "Havale"}));
    QVERIFY(k.okundu());
    QVERIFY(k.hata().isEmpty());
  }

  void odemeIkinciOkumaDaOlmaz() {
    // Two faults cover the first read and the one made before the change. Without a known stored
    // list the box must not write, so the test expects no web_yaz, an error on screen, and the
    // tree and the fallback as they were.
    ortam_.arka().aksaklik(j(R"({"durum": 502, "govde": "x", "adet": 2, "icerir": "odemeSekilleri"})"));
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(!k.okundu());
    tikla(paraSilDugmesi(&k, QStringLiteral("Kredi Kartı")));
    QTRY_VERIFY(!k.hata().isEmpty());
    QVERIFY(ortam_.cagrilar(QStringLiteral("web_yaz")).empty());
    QCOMPARE(paraAnahtarlari(ortam_.arka().agac(QStringLiteral("firmalar/F1/odemeSekilleri"))),
             (QStringList{"Nakit", "Multinet"}));
    QCOMPARE(k.liste(), (QStringList{"Nakit", "Kredi Kartı"}));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("hata"))->isVisible());
  }

  void odemeKayitHatasi() {
    // The read works and the write is refused with a 400. The server's message carries a marker
    // before the colon, "YAZ: ", and only the words after it are shown. The list goes back to, or
    // stays at, what is stored.
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "web_yaz", "durum": 400, "hata": {"message": "YAZ: Yazılamadı"}})"));
    OdemeYontemleriKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    k.alan()->setText(QStringLiteral("Havale"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("ekle")));
    QTRY_COMPARE(k.hata(), QStringLiteral("Yazılamadı"));
    QCOMPARE(k.liste(), (QStringList{"Nakit", "Multinet"}));
    QVERIFY(k.alan()->text().isEmpty());
  }

  // ------------------------------------------------------------ loyalty

  void sadakatDamgaSayisi_data() {
    // A stamp card needs at least two stamps, so an empty, unreadable, zero or too small entry
    // becomes 2. "2.5" ends at 2 as well, and 12 is kept.
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<int>("beklenen");
    QTest::newRow("bos") << "" << 2;
    QTest::newRow("harf") << "abc" << 2;
    QTest::newRow("sifir") << "0" << 2;
    QTest::newRow("bir") << "1" << 2;
    QTest::newRow("ondalik") << "2.5" << 2;
    QTest::newRow("on iki") << "12" << 12;
  }
  void sadakatDamgaSayisi() {
    QFETCH(QString, girdi);
    QFETCH(int, beklenen);
    QCOMPARE(sdk::damgaSayisi(girdi), beklenen);
  }

  void sadakatKosul_data() {
    QTest::addColumn<Json>("kupon");
    QTest::addColumn<QString>("kosul");
    QTest::addColumn<QString>("kullanim");
    // The conditions are joined by " · " in a fixed order, and a limit that is not set leaves no
    // part behind. The use count shows "3/100 " with a total limit; with a limit of 0 it is the
    // bare count. Both end in a blank, and the total is drawn as a separate text.
    QTest::newRow("hepsi") << j(R"({"altSinir": 200, "baslangic": 1746057600000, "kisiSinir": 1,
                                   "kullanim": 3, "toplamSinir": 100})")
                           << "en az 200 TL · 01.05.2025'den · kişi başı 1"
                           << "3/100 ";
    QTest::newRow("hic") << j(R"({"toplamSinir": 0})") << ""
                         << "0 ";
    QTest::newRow("bitis metin sinirlar")
        << j(R"({"altSinir": "12,5", "bitis": 1746057600000, "kisiSinir": "0",
                                                  "baslangic": "1746057600000", "kullanim": 2})")
        << "en az 12,5 TL · 01.05.2025'e kadar"
        << "2 ";
  }
  void sadakatKosul() {
    QFETCH(Json, kupon);
    QFETCH(QString, kosul);
    QFETCH(QString, kullanim);
    // The moment used is midnight UTC on 1 May 2025. In a zone west of Greenwich it would print as
    // 30 April, so the zone is fixed for the comparison and restored afterwards.
    const QByteArray eski = qgetenv("TZ");
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    QCOMPARE(sdk::kosul(isletme_ayar_arka::kuponOku(kupon)), kosul);
    QCOMPARE(sdk::kullanim(isletme_ayar_arka::kuponOku(kupon)), kullanim);
    if (eski.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
  }

  // The text a stored number gets in an edit field: a whole number loses its ".0" and a decimal
  // keeps its point, unlike the money texts with their comma. Going the other way, sayi() accepts
  // the comma and reports unreadable text as NaN.
  void sadakatMetin() {
    QCOMPARE(isletme_ayar_arka::sadakatMetni(Json(10.0)), QStringLiteral("10"));
    QCOMPARE(isletme_ayar_arka::sadakatMetni(Json(2.5)), QStringLiteral("2.5"));
    QCOMPARE(isletme_ayar_arka::sadakatMetni(Json()), QString());
    QCOMPARE(isletme_ayar_arka::sadakatMetni(Json("x")), QStringLiteral("x"));
    QCOMPARE(sdk::sayi(QStringLiteral("12,5")), 12.5);
    QVERIFY(std::isnan(sdk::sayi(QStringLiteral("abc"))));
  }

  void sadakatOkuma() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    // The products come with their own call, so they are waited for separately. Of the four
    // stored, Ayran and Baklava remain: Kola is switched off and the last one of the first group
    // has an id that is no number. Baklava names no "aktif" at all and still counts as active.
    QTRY_COMPARE(k.urunler().size(), 2);
    QCOMPARE(k.urunler()[0].first, QStringLiteral("Ayran"));
    QCOMPARE(k.urunler()[1].second, qint64(9));
    QCOMPARE(k.tur(), QStringLiteral("damga"));
    // No stored stamp count: 10.
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"))->metin(), QStringLiteral("10"));
    // The stored gift product is not among the choices.
    QCOMPARE(k.findChild<QComboBox *>(QStringLiteral("hediyeUrun"))->currentText(),
             QStringLiteral("Ürün seçin"));
    // Numbers in the summary line are written in the Turkish manner: the stored 1234.5 waiting
    // points appear as "1.234,5".
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("istatistik"))->text(),
             QStringLiteral("42 müşteri · bekleyen hediye 3 · bekleyen puan 1.234,5"));
    // The table: the used coupon with its limit, the closed one grey and marked.
    QCOMPARE(k.kuponModeli()->kuponSayisi(), 2);
    const KuponModeli::Satir *yaz = sadakatKuponu(k, QStringLiteral("YAZ10"));
    const KuponModeli::Satir *eski = sadakatKuponu(k, QStringLiteral("ESKI"));
    // Both lines must exist before their fields are read below; a missing code would give a null
    // pointer.
    QVERIFY(yaz && eski);
    QCOMPARE(yaz->indirim, QStringLiteral("%10"));
    QCOMPARE(eski->indirim, QStringLiteral("50 TL"));
    QCOMPARE(yaz->kullanim, QStringLiteral("3/100 "));
    QCOMPARE(yaz->toplam, QStringLiteral("(150 TL)"));
    QCOMPARE(yaz->kanal, QStringLiteral("Site, Kasa"));
    QCOMPARE(eski->kosul, QStringLiteral("—"));
    QCOMPARE(eski->kanal, QString());
    QVERIFY(yaz->aktif);
    QVERIFY(!eski->aktif);
    QTRY_VERIFY(k.kuponListesi() && k.kuponListesi()->isVisible());
    // The head line and a line per coupon, all in the list's height.
    QCOMPARE(k.kuponModeli()->rowCount(), 3);
    QVERIFY(k.kuponListesi()->height() >= k.kuponListesi()->visualRect(k.kuponModeli()->index(2)).bottom());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("kuponYok")));
  }

  void sadakatDamgaKaydet() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QTRY_COMPARE(k.urunler().size(), 2);
    QVERIFY(bekleYanitlar());
    // The typed 2.5 goes out as 2, by the rule of damgaSayisi() tested above.
    k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"))->metinAyarla(QStringLiteral("2.5"));
    ortam_.arka().istekleriTemizle();
    tikla(k.findChild<QPushButton *>(QStringLiteral("ayarKaydet")));
    // A save is followed by exactly one new read of the settings. The request log was emptied just
    // before the press, so the box's first read is not counted here.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("sadakat_yonetimi")).size(), 1u);
    QTRY_COMPARE(k.mesaj(), QStringLiteral("Kaydedildi."));
    const Json c = ortam_.cagrilar(QStringLiteral("sadakat_ayari_kaydet"));
    QCOMPARE(c.size(), 1u);
    // Seven keys in order; the stored gift product is sent again untouched.
    QCOMPARE(QString::fromStdString(c[0]["govde"].dump()),
             QString::fromStdString(j(R"({"f": "F1", "tur": "damga", "damga_sayisi": 2, "hediye_turu": "urun",
                                        "hediye_urun": 99, "hediye_tutar": 0.0, "puan_yuzde": 5.0})")
                                        .dump()));
    QVERIFY(bekleYanitlar());
    // Switched to points with a typed comma; a TL gift with an empty field.
    tikla(k.findChild<QPushButton *>(QStringLiteral("tur:puan")));
    // The percentage field exists only for the points kind, so it appears after the press on that
    // card has drawn the settings again.
    QTRY_VERIFY(k.findChild<ooo::AyarKutusu *>(QStringLiteral("puanYuzde")));
    k.findChild<ooo::AyarKutusu *>(QStringLiteral("puanYuzde"))->metinAyarla(QStringLiteral("2,5"));
    ortam_.arka().istekleriTemizle();
    tikla(k.findChild<QPushButton *>(QStringLiteral("ayarKaydet")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("sadakat_ayari_kaydet")).size(), 1u);
    const Json g = ortam_.cagrilar(QStringLiteral("sadakat_ayari_kaydet"))[0]["govde"];
    QCOMPARE(g["tur"], Json("puan"));
    QCOMPARE(g["puan_yuzde"], Json(2.5));
    // The stamp count travels with the points settings too. It is 10 again and not the 2 sent
    // before, because the read after the first save still names no count and 10 is the default.
    QCOMPARE(g["damga_sayisi"], Json(10));
    QVERIFY(bekleYanitlar());
  }

  void sadakatKayitHatasi() {
    // The marker may stand in the middle of the server's message: everything up to and including
    // "SADAKAT: " is cut, so the "x " before it disappears too. After a failure there is no
    // success message beside the error.
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "sadakat_ayari_kaydet", "durum": 400,
                                    "hata": {"message": "x SADAKAT: Geçersiz ayar"}})"));
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    tikla(k.findChild<QPushButton *>(QStringLiteral("ayarKaydet")));
    QTRY_COMPARE(k.hata(), QStringLiteral("Geçersiz ayar"));
    QVERIFY(k.mesaj().isEmpty());
  }

  void sadakatKuponEkle() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    tikla(k.findChild<QPushButton *>(QStringLiteral("yeniKupon")));
    QTRY_VERIFY(k.form());
    // A new coupon starts with all three channels.
    QTRY_VERIFY(k.findChild<QCheckBox *>(QStringLiteral("kanal:kasa")));
    QVERIFY(k.findChild<QCheckBox *>(QStringLiteral("kanal:site"))->isChecked());
    QLineEdit *kod = k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKod"))->satirAlani();
    // Typed key by key (keyClicks takes ASCII only).
    for (const QChar c : QStringLiteral("hoş geldin"))
      QTest::sendKeyEvent(QTest::Click, kod, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, QString(c),
                          Qt::NoModifier);
    QCOMPARE(kod->text(), QStringLiteral("HOŞGELDİN"));
    k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponDeger"))->metinAyarla(QStringLiteral("12,5"));
    k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKisi"))->metinAyarla(QStringLiteral("1"));
    k.findChild<QCheckBox *>(QStringLiteral("kanal:site"))->setChecked(false);
    // The start is put straight into the form's record instead of through a date picker. It is
    // local time made from 14:07 UTC, so the request must show 14:07 again in whatever zone the
    // test runs.
    k.form()->baslangic = QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC).toLocalTime();
    ortam_.arka().istekleriTemizle();
    tikla(k.findChild<QPushButton *>(QStringLiteral("kuponKaydet")));
    QTRY_VERIFY(!k.form());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("sadakat_yonetimi")).size(), 1u);
    const Json c = ortam_.cagrilar(QStringLiteral("kupon_kaydet"));
    QCOMPARE(c.size(), 1u);
    // How empty fields travel: the two counts and dates left out are null, while the lowest amount
    // is 0.0. A null id marks a new coupon. The channels keep the form's order, with the unticked
    // site missing.
    QCOMPARE(
        QString::fromStdString(c[0]["govde"].dump()),
        QString::fromStdString(
            j(R"({"f": "F1", "id": null, "kod": "HOŞGELDİN", "tur": "yuzde", "deger": 12.5, "alt_sinir": 0.0,
                   "baslangic": "2026-03-05T14:07:00.000Z", "bitis": null, "toplam_sinir": null,
                   "kisi_sinir": 1, "kanallar": ["whatsapp", "kasa"], "aktif": true})")
                .dump()));
    QVERIFY(bekleYanitlar());
  }

  void sadakatKuponDuzenle() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    // Editing begins with a press on the coupon's line, and the form is filled from the coupon's
    // record. The button that clears the start date is there because YAZ10 has a start; the
    // WhatsApp box is empty because its channels are site and till.
    QVERIFY(sadakatTikla(k, QStringLiteral("YAZ10")));
    QTRY_VERIFY(k.form());
    QTRY_VERIFY(k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKod")));
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKod"))->metin(), QStringLiteral("YAZ10"));
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponAlt"))->metin(), QStringLiteral("200"));
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponToplam"))->metin(), QStringLiteral("100"));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("baslangicTemizle")));
    QVERIFY(!k.findChild<QCheckBox *>(QStringLiteral("kanal:whatsapp"))->isChecked());
    // A second "Düzenle" replaces the form; the row without channels ticks none.
    k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKod"))->metinAyarla(QStringLiteral("DEGISTI"));
    QVERIFY(sadakatTikla(k, QStringLiteral("ESKI")));
    // The code typed over the first coupon is dropped without being saved: the form now belongs to
    // ESKI, and a save can reach only that coupon.
    QTRY_COMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("kuponKod"))->metin(), QStringLiteral("ESKI"));
    for (const char *kanal : {"kanal:site", "kanal:whatsapp", "kanal:kasa"})
      QVERIFY(!k.findChild<QCheckBox *>(QLatin1String(kanal))->isChecked());
    QVERIFY(!k.findChild<QCheckBox *>(QStringLiteral("kuponAcik"))->isChecked());
    k.findChild<QCheckBox *>(QStringLiteral("kuponAcik"))->setChecked(true);
    ortam_.arka().istekleriTemizle();
    tikla(k.findChild<QPushButton *>(QStringLiteral("kuponKaydet")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kupon_kaydet")).size(), 1u);
    const Json g = ortam_.cagrilar(QStringLiteral("kupon_kaydet"))[0]["govde"];
    // The id makes this a change and not a new coupon. The channels go out as an empty list, not
    // as the three a new coupon starts with, and the stored total limit of 0 is sent as null,
    // meaning no limit.
    QCOMPARE(g["id"], Json(2));
    QCOMPARE(g["tur"], Json("tutar"));
    QCOMPARE(g["deger"], Json(50.0));
    QCOMPARE(g["kanallar"], Json::array());
    QCOMPARE(g["aktif"], Json(true));
    QCOMPARE(g["toplam_sinir"], Json());
    QTRY_VERIFY(!k.form());
    QVERIFY(bekleYanitlar());
  }

  void sadakatKuponKapat() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    QString soru;
    // The watcher is set before the press, because it acts inside the dialog named "onayla" once
    // that opens. It keeps the last label that has a text, which is the question, and then presses
    // the confirming button.
    const auto bekci = diyalogda(QStringLiteral("onayla"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>())
        if (!l->text().isEmpty()) soru = l->text();
      if (auto *b = d->findChild<QPushButton *>(QStringLiteral("tamam"))) b->click();
    });
    ortam_.arka().istekleriTemizle();
    QVERIFY(sadakatTikla(k, QStringLiteral("YAZ10"), true));
    QTRY_VERIFY(bekci->yapildi());
    // YAZ10 has been used three times, so the question says that it will be closed and not
    // deleted. The request is the same kupon_sil with the coupon's id.
    QCOMPARE(soru, QStringLiteral("YAZ10 kullanıldığı için silinmez, kapatılır. Kapatılsın mı?"));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("sadakat_yonetimi")).size(), 1u);
    const Json c = ortam_.cagrilar(QStringLiteral("kupon_sil"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "id": 1})"));
    QVERIFY(bekleYanitlar());
  }

  void sadakatKuponYok() {
    Json s = paraKutulariSenaryosu();
    // A settings entry that is no record makes the loyalty kind "kapali", and missing counts are
    // shown as 0. With no coupons there is a note in place of the table.
    s["rpc"]["sadakat_yonetimi"]["cevap"] = j(R"({"ayar": "bozuk", "kuponlar": []})");
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    // The catalogue's answer draws the box again: wait for it before pressing.
    QVERIFY(bekleYanitlar());
    QCOMPARE(k.tur(), QStringLiteral("kapali"));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("kuponYok")));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("kuponTablosu")));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("istatistik"))->text(),
             QStringLiteral("0 müşteri · bekleyen hediye 0 · bekleyen puan 0"));
    // With a form open neither the note nor the table.
    tikla(k.findChild<QPushButton *>(QStringLiteral("yeniKupon")));
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("kuponFormu")));
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("kuponYok")));
    QVERIFY(bekleYanitlar());
  }

  void sadakatIlkOkumaHatasi() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "sadakat_yonetimi", "durum": 400,
                                    "hata": {"message": "SADAKAT: Yetkiniz yok"}})"));
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_COMPARE(k.hata(), QStringLiteral("Yetkiniz yok"));
    auto *okuma = k.findChild<OkumaDurumu *>(QStringLiteral("sadakatOkuma"));
    QVERIFY(okuma);
    // The box's own error text may be set before its read state has changed over, so the state is
    // waited for instead of compared at once. The box does not count as loaded after a failed
    // first read.
    QVERIFY(bekleKosul([okuma] { return okuma->durum() == OkumaDurumu::Durum::Hata; }));
    QCOMPARE(okuma->metin(), QStringLiteral("Yetkiniz yok"));
    QVERIFY(!k.yuklendi());
    QVERIFY(bekleYanitlar());
  }

  // A failed first read of the loyalty settings or of the balance (a server
  // error, a dropped connection) shows its failure once, in the box's read
  // state with "Yeniden dene", never "Yükleniyor…" for ever; pressed once the
  // backend answers again, it brings the box's content.
  void paraIlkOkumaHatasi_data() {
    // Two boxes and two kinds of failure give four rows. addRow() builds each row's name from the
    // box's name in printf style.
    QTest::addColumn<QString>("kutu");
    QTest::addColumn<bool>("kopma");
    for (const char *k : {"sadakat", "bakiye"}) {
      QTest::addRow("%s sunucu hatasi", k) << k << false;
      QTest::addRow("%s baglanti koptu", k) << k << true;
    }
  }
  void paraIlkOkumaHatasi() {
    QFETCH(QString, kutu);
    const bool sadakat = kutu == QLatin1String("sadakat");
    ortam_.okumaHatasiKur(sadakat ? "sadakat_yonetimi" : "bakiyem", 5);
    // The two boxes share no type that has yuklendi(), so the widget is held as a plain QWidget
    // and the question is kept in a function beside it. From here on the test is the same for
    // both.
    std::unique_ptr<QWidget> w;
    std::function<bool()> yuklendi;
    QString ad;
    if (sadakat) {
      auto *k = new SadakatKuponKutusu(QStringLiteral("F1"));
      w.reset(k);
      yuklendi = [k] { return k->yuklendi(); };
      ad = QStringLiteral("sadakatOkuma");
    } else {
      auto *k = new BakiyeKutusu(QStringLiteral("F1"));
      w.reset(k);
      yuklendi = [k] { return k->yuklendi(); };
      ad = QStringLiteral("bakiyeOkuma");
    }
    w->show();
    // Looked up again at each use, since the read state goes away once the content is shown: the
    // same lookup returning null is the last check of this test.
    const auto okuma = [&] { return w->findChild<OkumaDurumu *>(ad); };
    // Failed, and on screen: the count of the lines saying it waits for that.
    QVERIFY(bekleKosul([&] {
      return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata && okuma()->isVisibleTo(w.get());
    }));
    const QString metin = okuma()->metin();
    QVERIFY(!metin.isEmpty());
    QVERIFY(metin != QStringLiteral("Yükleniyor…"));
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    // Counts the visible labels that carry the failure's text. Exactly one means that the box does
    // not repeat beneath it what the read state already says.
    int ayni = 0;
    for (auto *l : w->findChildren<QLabel *>())
      if (l->text() == metin && l->isVisibleTo(w.get())) ++ayni;
    QCOMPARE(ayni, 1);
    QVERIFY(!yuklendi());
    QVERIFY(bekleYanitlar());

    ortam_.sifirla();
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul(yuklendi));
    // Each box is recognised by a part that belongs to its loaded content: the new coupon button,
    // or the balance's amount.
    const QString icerik = sadakat ? QStringLiteral("yeniKupon") : QStringLiteral("bakiyeTutari");
    QVERIFY(bekleKosul([&] { return w->findChild<QWidget *>(icerik) != nullptr; }));
    QVERIFY(!okuma());
    QVERIFY(bekleYanitlar());
  }

  // A read's coupons reach the table as the lines that changed: "X" is a
  // coupon used 3 times, "X*" the same used 7 times, "X~" used 3.0 times (a
  // decimal prints differently); the log names the model's signals.
  void kuponModeliFarki_data() {
    // The signals show how two lists are compared. Equal lines at the head and at the tail stay;
    // in the stretch between them, lines are changed in place as far as both lists reach, and the
    // rest is inserted or removed. Row numbers count from 1 because of the head line.
    QTest::addColumn<QString>("eski");
    QTest::addColumn<QString>("yeni");
    QTest::addColumn<QString>("olaylar");
    QTest::newRow("ayni") << "A B C"
                          << "A B C"
                          << "";
    QTest::newRow("biri degisti") << "A B C"
                                  << "A B* C"
                                  << "degisti 2-2";
    // 3 and 3.0 show the same texts: the line stays.
    QTest::newRow("sayi turu ayni metin") << "A B"
                                          << "A~ B"
                                          << "";
    QTest::newRow("sona eklendi") << "A B"
                                  << "A B C"
                                  << "eklendi 3-3";
    QTest::newRow("basa eklendi") << "A B"
                                  << "C A B"
                                  << "eklendi 1-1";
    QTest::newRow("ortadan silindi") << "A B C"
                                     << "A C"
                                     << "silindi 2-2";
    QTest::newRow("degisti ve eklendi") << "A B C"
                                        << "A B* D C"
                                        << "degisti 2-2, eklendi 3-3";
    QTest::newRow("degisti ve ikisi silindi") << "A B C D"
                                              << "A C*"
                                              << "degisti 2-2, silindi 3-4";
    // Going to or from an empty list is announced as a reset, not as removed or inserted rows.
    QTest::newRow("bosaldi") << "A B"
                             << ""
                             << "sifirlandi";
    QTest::newRow("doldu") << ""
                           << "A"
                           << "sifirlandi";
  }
  void kuponModeliFarki() {
    QFETCH(QString, eski);
    QFETCH(QString, yeni);
    QFETCH(QString, olaylar);
    const auto kuponlar = [](const QString &l) {
      QList<isletme_ayar_arka::Kupon> k;
      // Skipping empty parts makes the empty text an empty list instead of a list with one
      // nameless coupon. The letter serves as both id and code, so the same letter in both lists
      // is the same coupon.
      for (const QString &p : l.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::string kod = p.left(1).toStdString();
        Json kullanim = 3;
        if (p.endsWith(QLatin1Char('*'))) kullanim = 7;
        if (p.endsWith(QLatin1Char('~'))) kullanim = 3.0;
        k << isletme_ayar_arka::kuponOku(
            Json{{"id", kod}, {"kod", kod}, {"tur", "yuzde"}, {"deger", 10}, {"kullanim", kullanim}});
      }
      return k;
    };
    KuponModeli m;
    // Filled before the signals are connected, so the log holds only the step from the old list to
    // the new one.
    m.degistir(kuponlar(eski));
    QStringList log;
    const auto aralik = [&log](const char *ad, int a, int b) {
      log << QStringLiteral("%1 %2-%3").arg(QLatin1String(ad)).arg(a).arg(b);
    };
    connect(&m, &QAbstractItemModel::dataChanged, this,
            [&](const QModelIndex &a, const QModelIndex &b) { aralik("degisti", a.row(), b.row()); });
    connect(&m, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int a, int b) { aralik("eklendi", a, b); });
    connect(&m, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int a, int b) { aralik("silindi", a, b); });
    connect(&m, &QAbstractItemModel::modelReset, this, [&log] { log << QStringLiteral("sifirlandi"); });
    // degistir() reports whether anything visible changed, and that must agree with the log: false
    // exactly for the rows whose log is empty.
    QCOMPARE(m.degistir(kuponlar(yeni)), !olaylar.isEmpty());
    QCOMPARE(log.join(QStringLiteral(", ")), olaylar);
    // The lines are those of the new list made afresh.
    KuponModeli taze;
    taze.degistir(kuponlar(yeni));
    QCOMPARE(m.rowCount(), taze.rowCount());
    for (int r = 1; r <= taze.kuponSayisi(); ++r) {
      QCOMPARE(m.satir(r).kod, taze.satir(r).kod);
      QCOMPARE(m.satir(r).kullanim, taze.satir(r).kullanim);
      // The record behind each line is compared as well as its texts, because editing a coupon
      // starts from the record. This also covers a line that stayed without a signal.
      QVERIFY(m.satir(r).kayit == taze.satir(r).kayit);
    }
  }

  // A read that changes nothing keeps every part of the box; one that changes
  // a coupon and adds one touches only those lines of the same table.
  void sadakatOkumaFarki() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QTRY_VERIFY(k.kuponListesi() && k.kuponListesi()->isVisible());
    QVERIFY(bekleYanitlar());
    // QPointers turn null when their widget is deleted. They therefore tell a box that was kept
    // from one that was built again, which a comparison of texts could not.
    const QPointer<KuponListesi> liste = k.kuponListesi();
    const QPointer<ooo::AyarKutusu> damga = k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"));
    const QPointer<QPushButton> kaydet = k.findChild<QPushButton *>(QStringLiteral("ayarKaydet"));
    QVERIFY(damga && kaydet);
    QStringList olaylar;
    KuponModeli *m = k.kuponModeli();
    connect(m, &QAbstractItemModel::dataChanged, this, [&olaylar] { olaylar << QStringLiteral("degisti"); });
    connect(m, &QAbstractItemModel::rowsInserted, this, [&olaylar] { olaylar << QStringLiteral("eklendi"); });
    connect(m, &QAbstractItemModel::modelReset, this,
            [&olaylar] { olaylar << QStringLiteral("sifirlandi"); });
    const int ilkYukseklik = liste->height();

    // The save reads the same answer again.
    tikla(kaydet);
    QTRY_COMPARE(k.mesaj(), QStringLiteral("Kaydedildi."));
    QVERIFY(bekleYanitlar());
    // Two reads in all: the one on opening and the one after the save. The second brought the same
    // answer, so the model sent nothing and the list and the settings' parts are the very same
    // objects.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("sadakat_yonetimi")).size(), 2u);
    QVERIFY(olaylar.isEmpty());
    QCOMPARE(k.kuponListesi(), liste.data());
    QVERIFY(damga && kaydet);
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi")), damga.data());
    QTRY_COMPARE(k.findChild<QLabel *>(QStringLiteral("mesaj"))->text(), QStringLiteral("Kaydedildi."));

    // The next read: YAZ10 used once more and a third coupon.
    Json cevap = paraKutulariSenaryosu()["rpc"]["sadakat_yonetimi"]["cevap"];
    // Two differences are put into the answer: one coupon's count goes from 3 to 4, and the text
    // that was no record is replaced by a proper third coupon. The table thus gains a line while
    // its first coupon changes.
    cevap["kuponlar"][0]["kullanim"] = 4;
    cevap["kuponlar"][2] = j(R"({"id": 3, "kod": "KIS20", "tur": "yuzde", "deger": 20, "aktif": true,
                                 "kanallar": ["whatsapp"], "kullanim": 0, "indirim": 0})");
    Json tanim = Json{{"tur", "rpc"}, {"ad", "sadakat_yonetimi"}};
    tanim["cevap"] = cevap;
    ortam_.arka().cevapAyarla(tanim);
    tikla(kaydet);
    QTRY_COMPARE(k.kuponModeli()->kuponSayisi(), 3);
    QVERIFY(bekleYanitlar());
    // One change and one insertion, and no reset. A reset would also show the right coupons at the
    // end, so the log is what proves that the untouched lines were left alone.
    QCOMPARE(olaylar, (QStringList{"degisti", "eklendi"}));
    QCOMPARE(k.kuponListesi(), liste.data());
    QCOMPARE(k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi")), damga.data());
    QCOMPARE(sadakatKuponu(k, QStringLiteral("YAZ10"))->kullanim, QStringLiteral("4/100 "));
    QCOMPARE(sadakatKuponu(k, QStringLiteral("KIS20"))->kanal, QStringLiteral("WhatsApp"));
    // The list grew by the new line and holds all of them.
    QTRY_VERIFY(liste->height() > ilkYukseklik);
    QTRY_VERIFY(liste->height() >= liste->visualRect(m->index(3)).bottom());
    // A press on the kind already chosen keeps it chosen.
    auto *damgaKarti = k.findChild<QPushButton *>(QStringLiteral("tur:damga"));
    // The kinds behave as a choice of one. Pressing a checkable button would normally turn it off,
    // so both the box's kind and the button's own state are checked.
    tikla(damgaKarti);
    QCOMPARE(k.tur(), QStringLiteral("damga"));
    QVERIFY(damgaKarti->isChecked());
  }

  // Settings that a read changes are built again; the field being typed in
  // keeps the focus in the new part.
  void sadakatOdakKalir() {
    SadakatKuponKutusu k(QStringLiteral("F1"));
    k.resize(1000, 800);
    k.show();
    k.activateWindow();
    // Keyboard focus is given only within an active window, so hasFocus() below could not be
    // trusted before this wait has succeeded.
    QVERIFY(QTest::qWaitForWindowActive(&k));
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    const QPointer<ooo::AyarKutusu> eski = k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"));
    QTRY_VERIFY(eski->satirAlani()->isVisible());
    eski->satirAlani()->setFocus();
    QTRY_VERIFY(eski->satirAlani()->hasFocus());
    Json cevap = paraKutulariSenaryosu()["rpc"]["sadakat_yonetimi"]["cevap"];
    cevap["ayar"]["damgaSayisi"] = 12;
    // The read's result is handed to the box directly, with no request in between, so the moment
    // of the rebuild is known. A stamp count of 12 differs from the default 10 shown so far, and
    // that is what forces new fields.
    k.okunanAyarla(*isletme_ayar_arka::sadakatOku(cevap));
    auto *yeni = k.findChild<ooo::AyarKutusu *>(QStringLiteral("damgaSayisi"));
    QVERIFY(yeni && yeni != eski.data());
    QCOMPARE(yeni->metin(), QStringLiteral("12"));
    QTRY_VERIFY(yeni->satirAlani()->hasFocus());
  }

  // ------------------------------------------------------------ balance

  void bakiyeTutari_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("tutar");
    QTest::addColumn<bool>("acik");
    QTest::addColumn<QString>("cip");
    QTest::addColumn<QString>("havale");
    // 50 is the smallest amount that can be paid: at 49,99 both the card button and the transfer
    // button are disabled, while the transfer button still names the amount typed.
    QTest::newRow("elli alti") << "49,99" << 49.99 << false << ""
                               << "49,99 ₺ gönderdim, bildir";
    QTest::newRow("elli") << "50" << 50.0 << true << ""
                          << "50,00 ₺ gönderdim, bildir";
    QTest::newRow("bin") << "1000" << 1000.0 << true << "1000"
                         << "1.000,00 ₺ gönderdim, bildir";
    // "1.000" and "1000" are the same amount, yet only the second lights the chip: a chip is
    // matched with the text of the field, not with its value.
    QTest::newRow("noktali bin") << "1.000" << 1000.0 << true << ""
                                 << "1.000,00 ₺ gönderdim, bildir";
    QTest::newRow("bos") << "" << 0.0 << false << ""
                         << "0,00 ₺ gönderdim, bildir";
  }
  void bakiyeTutari() {
    QFETCH(QString, metin);
    QFETCH(double, tutar);
    QFETCH(bool, acik);
    QFETCH(QString, cip);
    QFETCH(QString, havale);
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    // The field starts at 200, which is also the amount the card test sends without typing
    // anything.
    QCOMPARE(k.tutarAlani()->text(), QStringLiteral("200"));
    k.tutarAlani()->setText(metin);
    QCOMPARE(k.tutar(), tutar);
    QCOMPARE(k.findChild<QPushButton *>(QStringLiteral("kartOde"))->isEnabled(), acik);
    auto *h = k.findChild<QPushButton *>(QStringLiteral("havaleBildir"));
    QCOMPARE(h->isEnabled(), acik);
    QCOMPARE(h->text(), havale);
    for (const char *c : {"100", "250", "500", "1000", "2500"}) {
      auto *b = k.findChild<QPushButton *>(QStringLiteral("cip:") + QLatin1String(c));
      QVERIFY(b);
      QCOMPARE(b->text(), QLatin1String(c) + QStringLiteral(" ₺"));
      QCOMPARE(b->property("secili").toBool(), cip == QLatin1String(c));
    }
    // A chip puts its number into the field.
    tikla(k.findChild<QPushButton *>(QStringLiteral("cip:250")));
    QCOMPARE(k.tutarAlani()->text(), QStringLiteral("250"));
  }

  void bakiyeGorunumu_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("bakiye");
    QTest::addColumn<bool>("borc");
    QTest::addColumn<bool>("kartNotu");
    QTest::addColumn<bool>("testModu");
    QTest::addColumn<bool>("hizmetler");
    // A balance below zero shows the debt note. The test mode label needs the card payment to be
    // open as well: with kartAcik false it is missing although kartTest is true.
    QTest::newRow("borc test kapali") << j(R"({"bakiye": -12.5, "kartAcik": false, "kartTest": true})")
                                      << "-12,50 ₺" << true << true << false << false;
    // An empty list of services still counts as given, so the section is there, and when opened it
    // holds a single label. Zero is no debt.
    QTest::newRow("sifir test acik")
        << j(R"({"bakiye": 0, "kartAcik": true, "kartTest": true, "hizmetler": []})") << "0,00 ₺" << false
        << false << true << true;
    // Wrong types take the cautious side: an unreadable balance is 0, the text "true" does not
    // open the card payment, and an object in place of a list gives neither services nor
    // movements.
    QTest::newRow("bozuk") << j(R"({"bakiye": "x", "kartAcik": "true", "hizmetler": {}, "hareketler": 5})")
                           << "0,00 ₺" << false << true << false << false;
  }
  void bakiyeGorunumu() {
    QFETCH(Json, kayit);
    QFETCH(QString, bakiye);
    QFETCH(bool, borc);
    QFETCH(bool, kartNotu);
    QFETCH(bool, testModu);
    QFETCH(bool, hizmetler);
    Json s = paraKutulariSenaryosu();
    s["rpc"]["bakiyem"]["cevap"] = kayit;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeTutari"))->text(), bakiye);
    QCOMPARE(bool(k.findChild<QLabel *>(QStringLiteral("bakiyeBorc"))), borc);
    QCOMPARE(bool(k.findChild<QLabel *>(QStringLiteral("bakiyeKartKapali"))), kartNotu);
    // The closed-card note and the pay button exclude each other, so one column serves for both
    // checks.
    QCOMPARE(!kartNotu, bool(k.findChild<QPushButton *>(QStringLiteral("kartOde"))));
    QCOMPARE(bool(k.findChild<QLabel *>(QStringLiteral("testModu"))), testModu);
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("ibanYok")));
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("bakiyeBekleyen")));
    auto *h = k.findChild<ooo::Acilir *>(QStringLiteral("hizmetler"));
    QCOMPARE(bool(h), hizmetler);
    if (h) {
      tikla(h->baslikDugmesi());
      QVERIFY(h->icerik());
      QVERIFY(!h->icerik()->findChild<QWidget *>(QStringLiteral("kim")));
      QCOMPARE(h->icerik()->findChildren<QLabel *>().size(), 1);
    }
    auto *hr = k.findChild<ooo::Acilir *>(QStringLiteral("hareketler"));
    QCOMPARE(hr->baslikDugmesi()->text(), QStringLiteral("▸ Hareketler (0)"));
    tikla(hr->baslikDugmesi());
    QVERIFY(hr->icerik()->findChild<QLabel *>(QStringLiteral("hareketYok")));
  }

  void bakiyeHareketleri() {
    const QByteArray eski = qgetenv("TZ");
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeTutari"))->text(), QStringLiteral("1.250,50 ₺"));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeBekleyen"))->text(),
             QStringLiteral("+ 300,00 ₺ onay bekliyor"));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("iban"))->text().contains(QStringLiteral("<b>F1</b>")));
    auto *hr = k.findChild<ooo::Acilir *>(QStringLiteral("hareketler"));
    QCOMPARE(hr->baslikDugmesi()->text(), QStringLiteral("▸ Hareketler (3)"));
    // The title can count the movements before they are built: the rows come into being when the
    // section is opened.
    QVERIFY(!hr->icerik());
    tikla(hr->baslikDugmesi());
    // Rows are numbered from 1 in the order of the answer. A missing row gives an empty text,
    // which the comparisons below then report.
    auto satir = [hr](int i, const char *ad) {
      auto *s = hr->icerik()->findChild<QWidget *>(QStringLiteral("hareket:") + QString::number(i));
      return s ? s->findChild<QLabel *>(QLatin1String(ad))->text() : QString();
    };
    // A known kind gets its Turkish name, a waiting one the addition "onay bekliyor", and a
    // description is trimmed before it is appended, while the empty note adds nothing. A kind the
    // box does not know is shown as stored, and a cancelled movement is struck through. Amounts
    // coming in carry a plus sign.
    QCOMPARE(satir(1, "hareketMetni"), QStringLiteral("Reklam iadesi · onay bekliyor"));
    QCOMPARE(satir(1, "hareketTutari"), QStringLiteral("+75,00 ₺"));
    QCOMPARE(satir(2, "hareketMetni"), QStringLiteral("Reklam bütçesi · Yaz kampanyası"));
    QCOMPARE(satir(2, "hareketTutari"), QStringLiteral("-40,00 ₺"));
    QCOMPARE(satir(3, "hareketMetni"), QStringLiteral("ozel_tur"));
    QVERIFY(hr->icerik()
                ->findChild<QWidget *>(QStringLiteral("hareket:3"))
                ->findChild<QLabel *>(QStringLiteral("hareketMetni"))
                ->styleSheet()
                .contains(QLatin1String("line-through")));
    if (eski.isEmpty())
      qunsetenv("TZ");
    else
      qputenv("TZ", eski);
    tzset();
  }

  // A section opened by the person stays open, and a closed one closed,
  // when the box is drawn anew (here after a transfer notice is answered).
  void bakiyeBolumleriAcikKalir_data() {
    QTest::addColumn<QString>("bolum");
    QTest::addColumn<bool>("acik");
    QTest::newRow("hareketler açık") << QStringLiteral("hareketler") << true;
    QTest::newRow("hizmetler açık") << QStringLiteral("hizmetler") << true;
    QTest::newRow("hizmetler kapalı") << QStringLiteral("hizmetler") << false;
  }
  void bakiyeBolumleriAcikKalir() {
    QFETCH(QString, bolum);
    QFETCH(bool, acik);
    Json s = paraKutulariSenaryosu();
    const Json hizmetler = j(R"([{"ad": "Reklam", "kim": "isletme"}])");
    // The services are put into both answers. The box is drawn again from the transfer's answer,
    // so with the first one alone the section would be gone afterwards and there would be nothing
    // to compare.
    s["rpc"]["bakiyem"]["cevap"]["hizmetler"] = hizmetler;
    s["rpc"]["havale_bildir"]["cevap"]["hizmetler"] = hizmetler;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    // Only a visible section counts, because the old one may still be a child of the box for a
    // moment after the redraw.
    const auto bolumu = [&]() -> ooo::Acilir * {
      for (auto *a : k.findChildren<ooo::Acilir *>(bolum))
        if (a->isVisible()) return a;
      return nullptr;
    };
    QTRY_VERIFY(bolumu());
    ooo::Acilir *once = bolumu();
    // Opened (and for a closed one, closed again) through its title row.
    tikla(once->baslikDugmesi());
    QVERIFY(once->acik());
    if (!acik) tikla(once->baslikDugmesi());
    QCOMPARE(once->acik(), acik);
    k.notAlani()->setText(QStringLiteral("Dekont 43"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("havaleBildir")));
    QTRY_VERIFY(!k.mesaj().isEmpty());
    // Waiting for another object than before makes sure that the redraw has happened. Without it
    // the old section would be examined, which of course kept its state.
    QTRY_VERIFY(bolumu() && bolumu() != once);
    QCOMPARE(bolumu()->acik(), acik);
    QCOMPARE(bool(bolumu()->icerik()), acik);
    QCOMPARE(bolumu()->baslikDugmesi()->text().startsWith(acik ? QStringLiteral("▾") : QStringLiteral("▸")),
             true);
  }

  // The transfer is taken; its answer gives the balance afterwards, and an
  // answer that is no record keeps the balance shown until it is read again
  // (the read gives 300 waiting, not a box emptied to 0).
  void bakiyeHavale_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("bekleyen");
    QTest::addColumn<size_t>("okuma");
    // A null answer means that the script's own one is used: it is a full record with 800 waiting,
    // so no further read is needed and the count stays at the first one. The other row needs a
    // second read, which gives 300.
    QTest::newRow("kayıt") << Json() << QStringLiteral("+ 800,00 ₺ onay bekliyor") << size_t(1);
    QTest::newRow("kayıt olmayan yanıt") << j(R"({"tur": "rpc", "ad": "havale_bildir", "cevap": "tamam"})")
                                         << QStringLiteral("+ 300,00 ₺ onay bekliyor") << size_t(2);
  }
  void bakiyeHavale() {
    QFETCH(Json, cevap);
    QFETCH(QString, bekleyen);
    QFETCH(size_t, okuma);
    if (!cevap.is_null()) ortam_.arka().cevapAyarla(cevap);
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    // Typed with thousands and decimals, and sent as the number 1250.5.
    k.tutarAlani()->setText(QStringLiteral("1.250,50"));
    k.notAlani()->setText(QStringLiteral("Dekont 42"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("havaleBildir")));
    QTRY_VERIFY(!k.mesaj().isEmpty());
    QCOMPARE(
        k.mesaj(),
        QStringLiteral("Bildiriminiz alındı; dekont kontrol edilince bakiyenize geçer (genelde aynı gün)."));
    const Json c = ortam_.cagrilar(QStringLiteral("havale_bildir"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "tutar": 1250.5, "aciklama": "Dekont 42"})"));
    QVERIFY(k.notAlani()->text().isEmpty());
    QVERIFY(!k.mesgul());
    // The number of balance reads tells the two cases apart: one if the transfer's answer was
    // used, two if the balance had to be read again. The message and the emptied note field are
    // the same in both, since the transfer was taken either way.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("bakiyem")).size(), okuma);
    QVERIFY(bekleYanitlar());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeBekleyen"))->text(), bekleyen);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeTutari"))->text(), QStringLiteral("1.250,50 ₺"));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("havaleBildir"))->isEnabled());
  }

  void bakiyeKartIstegi_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("hata");
    // The payment function can answer successfully and still carry a refusal: its own text is
    // shown as it is. An empty address or an answer that is no record gets the box's general
    // sentence.
    QTest::newRow("hata metni") << j(R"({"hata": "Tutar çok düşük"})") << "Tutar çok düşük";
    QTest::newRow("adres yok") << j(R"({"odemeAdresi": ""})") << "Ödeme sayfası açılamadı.";
    QTest::newRow("harita degil") << j("[1]") << "Ödeme sayfası açılamadı.";
  }
  void bakiyeKartIstegi() {
    QFETCH(Json, cevap);
    QFETCH(QString, hata);
    Json s = paraKutulariSenaryosu();
    s["fonksiyonlar"]["baglanti"]["cevap"] = cevap;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    tikla(k.findChild<QPushButton *>(QStringLiteral("kartOde")));
    QTRY_COMPARE(k.hata(), hata);
    // The error appears before the box is free again, so the end of the busy state is waited for
    // separately.
    QTRY_VERIFY(!k.mesgul());
    const Json c = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"]["firma"], Json("F1"));
    QCOMPARE(c[0]["govde"]["tutar"], Json(200.0));
    // The request tells where the payment page should return to: the balance part of the settings.
    // The mark that it is a balance payment may travel in the body or in the query, and either is
    // accepted.
    QVERIFY(json::metin(c[0]["govde"]["donus"]).endsWith(QStringLiteral("/panel/ayarlar#bakiye")));
    QVERIFY(QString::fromStdString(c[0].dump()).contains(QStringLiteral("odeme=bakiye")) ||
            c[0]["sorgu"].dump().find("bakiye") != std::string::npos);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("bakiyeHata"))->text(), hata);
  }

  void bakiyeOkunamadi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "bakiyem", "durum": 400, "hata": {"message": "Yetki yok"}})"));
    BakiyeKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_COMPARE(k.hata(), QStringLiteral("Yetki yok"));
    auto *okuma = k.findChild<OkumaDurumu *>(QStringLiteral("bakiyeOkuma"));
    QVERIFY(okuma);
    QCOMPARE(okuma->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(okuma->metin(), QStringLiteral("Yetki yok"));
    // The failure of the first read belongs to the read state alone. The label used for errors of
    // later actions must not repeat it.
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("bakiyeHata")));
    QVERIFY(!k.yuklendi());
  }

  // ------------------------------------------------------------ user accounts

  void kullaniciSifreUret() {
    const QString &h = ik::sifreHarfleri();
    // 54 is what the 62 letters and digits leave without the eight named below, which are easily
    // taken for one another when a password is read out or copied by hand.
    QCOMPARE(h.size(), 54);
    for (const QChar c : QStringLiteral("iloILO01")) QVERIFY(!h.contains(c));
    QSet<QChar> gorulen;
    // 200 passwords of ten characters are the 2,000 draws. Each character must come from the set,
    // and the set of those seen shows that no part of it is left out.
    for (int i = 0; i < 200; ++i) {
      const QString s = ik::sifreUret();
      QCOMPARE(s.size(), 10);
      for (const QChar c : s) {
        QVERIFY2(h.contains(c), qPrintable(s));
        gorulen.insert(c);
      }
    }
    // In 2,000 draws a letter goes missing only by a vanishing chance.
    QCOMPARE(gorulen.size(), 54);
  }

  void kullaniciBolumleri_data() {
    QTest::addColumn<Json>("hesap");
    QTest::addColumn<int>("sira");  // the chip tapped, in chip order
    QTest::addColumn<int>("adet");  // paths sent; -1: all sections (null)
    const int n = int(ik::bolumYollari().size());
    // An account without a list has all sections, so tapping one takes it away and the other 24
    // are written out.
    QTest::newRow("hepsinden biri") << j(R"({"id": 1})") << 0 << n - 1;
    Json eksik = Json::object();
    eksik["bolumler"] = Json::array();
    for (const QString &y : ik::bolumYollari().mid(0, n - 1)) eksik["bolumler"].push_back(y.toStdString());
    // The account has all but the last section, and tapping that one completes them. The result is
    // no list at all, meaning "all sections", not a list of 25.
    QTest::newRow("son eksik") << eksik << n - 1 << -1;
    // Taking away the only section leaves an empty list. It must stay different from no list:
    // empty means nothing is allowed, none means everything is.
    QTest::newRow("hic") << j(R"({"bolumler": ["/panel/stok"]})")
                         << int(ik::bolumYollari().indexOf("/panel/stok")) << 0;
  }
  void kullaniciBolumleri() {
    QFETCH(Json, hesap);
    QFETCH(int, sira);
    QFETCH(int, adet);
    const QStringList tumu = ik::bolumYollari();
    QCOMPARE(tumu.size(), 25);
    // The panel's own start path is not among the sections that can be given or taken.
    QVERIFY(!tumu.contains(QStringLiteral("/panel")));
    const auto l = ik::bolumDegistir(ik::hesapOku(hesap), tumu, tumu[sira]);
    if (adet < 0) {
      QVERIFY(!l);
    } else {
      QVERIFY(l);
      QCOMPARE(int(l->size()), adet);
      QVERIFY(!l->contains(tumu[sira]));
    }
  }

  // The summary rests on the same difference: a missing list reads "bütün bölümler" and an empty
  // one "0 bölüm". The right to sell needs a real boolean, so the text "true" gives "satış yok".
  void kullaniciOzeti() {
    QCOMPARE(ik::ozet(ik::hesapOku(j(R"({"satis": true})"))),
             QStringLiteral("bütün bölümler · satış yapabilir"));
    QCOMPARE(ik::ozet(ik::hesapOku(j(R"({"bolumler": []})"))), QStringLiteral("0 bölüm · satış yok"));
    QCOMPARE(ik::ozet(ik::hesapOku(j(R"({"bolumler": ["/a", "/b"], "satis": "true"})"))),
             QStringLiteral("2 bölüm · satış yok"));
  }

  // The shared reader of the accounts' state: what does not fit takes its default.
  void kullaniciOkuma() {
    // An answer that is no record gives no state at all. A record with wrong parts gives one with
    // defaults, so a caller can tell a failed read from an empty list.
    QVERIFY(!ik::oku(j("[1]")));
    QVERIFY(!ik::oku(Json()));
    const auto bos = ik::oku(j(R"({"liste": "x", "patronSatis": "true"})"));
    QVERIFY(bos && bos->liste.isEmpty() && !bos->patronSatis);
    const auto d = ik::oku(j(R"({"patronSatis": true, "liste": [
      {"id": 11, "ad": "Ayşe", "eposta": "a@t.test", "durum": "aktif", "bolumler": ["/panel/stok", 7],
       "satis": true, "ozellikler": {"sFis": "salt"}, "merkezHesabi": true, "gunKodu": 4821, "davetKodu": "DV"},
      "bozuk", {"id": "12", "ad": null, "bolumler": {"a": 1}, "ozellikler": [1], "satis": 1}]})"));
    QVERIFY(d);
    QVERIFY(d->patronSatis);
    QCOMPARE(d->liste.size(), 2);
    const ik::Hesap &a = d->liste[0];
    QCOMPARE(a.id, std::optional<qint64>(11));
    QCOMPARE(a.ad, QStringLiteral("Ayşe"));
    // Numbers are turned into text where a text is expected, 7 into "7" and the day code 4821 into
    // "4821". The plain "bozuk" between the accounts is dropped, so two remain.
    QCOMPARE(a.bolumler, std::optional<QStringList>(QStringList{"/panel/stok", "7"}));
    QVERIFY(a.satis && a.merkezHesabi);
    QCOMPARE(a.ozellikler, j(R"({"sFis": "salt"})"));
    QCOMPARE(a.gunKodu, QStringLiteral("4821"));
    QCOMPARE(a.davetKodu, QStringLiteral("DV"));
    const ik::Hesap &b = d->liste[1];
    // An id given as text is not accepted, and the account stays in the list without one. An
    // object in place of the sections counts as no list, and 1 is not taken for true.
    QVERIFY(!b.id);
    QVERIFY(b.ad.isEmpty());
    QVERIFY(!b.bolumler);
    QCOMPARE(b.ozellikler, Json::object());
    QVERIFY(!b.satis && !b.merkezHesabi);
  }

  void kullaniciMudurler() {
    IsletmeKullanicilari k(QStringLiteral("F1"));
    k.resize(900, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    // The script's answer says that F1 is no headquarters, so the box shows the note about
    // managers and not the form for opening accounts.
    QVERIFY(!k.merkezde());
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("mudurNotu")));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("sorumluFormu")));
    auto *ayse = k.findChild<QWidget *>(QStringLiteral("hesap:11"));
    QVERIFY(ayse);
    QCOMPARE(ayse->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("aktif"));
    QCOMPARE(ayse->findChild<QLabel *>(QStringLiteral("ozet"))->text(),
             QStringLiteral("bütün bölümler · satış yapabilir"));
    QVERIFY(ayse->findChild<QLabel *>(QStringLiteral("gunKodu")));
    QVERIFY(ayse->findChild<QPushButton *>(QStringLiteral("kapat")));
    // Setting a password belongs to accounts opened by a headquarters; this one is not marked as
    // such.
    QVERIFY(!ayse->findChild<QPushButton *>(QStringLiteral("sifre")));
    auto *can = k.findChild<QWidget *>(QStringLiteral("hesap:13"));
    QCOMPARE(can->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("davet gönderildi"));
    // An invited person has no account to switch on or off yet, so both buttons are missing and
    // the invitation is offered.
    QVERIFY(!can->findChild<QPushButton *>(QStringLiteral("kapat")));
    QVERIFY(!can->findChild<QPushButton *>(QStringLiteral("ac")));
    QVERIFY(can->findChild<QPushButton *>(QStringLiteral("davet")));
    auto *eda = k.findChild<QWidget *>(QStringLiteral("hesap:14"));
    // A status the box does not know is shown as stored, and the account is treated as one that
    // can be switched on.
    QCOMPARE(eda->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("askida"));
    QVERIFY(eda->findChild<QPushButton *>(QStringLiteral("ac")));
    auto *veli = k.findChild<QWidget *>(QStringLiteral("hesap:12"));
    QCOMPARE(veli->findChild<QLabel *>(QStringLiteral("durum"))->text(), QStringLiteral("kapalı"));
    QCOMPARE(veli->findChild<QLabel *>(QStringLiteral("ozet"))->text(),
             QStringLiteral("1 bölüm · satış yok"));
    QCOMPARE(veli->findChild<QPushButton *>(QStringLiteral("sil"))->text(), QStringLiteral("Hesabı sil"));
    // Switched off: the answer is the new state.
    ortam_.arka().istekleriTemizle();
    tikla(ayse->findChild<QPushButton *>(QStringLiteral("kapat")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_guncelle")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_guncelle"))[0]["govde"],
             j(R"({"f": "F1", "id": 11, "durum": "kapali"})"));
    // The answer replaces the whole list, not just the account that was pressed: it holds only
    // account 11, so 12 disappears from the screen. Its empty section list and missing right to
    // sell give the new summary.
    QTRY_VERIFY(!k.findChild<QWidget *>(QStringLiteral("hesap:12")));
    QTRY_COMPARE(k.findChild<QWidget *>(QStringLiteral("hesap:11"))
                     ->findChild<QLabel *>(QStringLiteral("ozet"))
                     ->text(),
                 QStringLiteral("0 bölüm · satış yok"));
    QVERIFY(
        k.findChild<QWidget *>(QStringLiteral("hesap:11"))->findChild<QPushButton *>(QStringLiteral("ac")));
  }

  void kullaniciYetkileri() {
    IsletmeKullanicilari k(QStringLiteral("F1"));
    k.resize(900, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    tikla(k.findChild<QWidget *>(QStringLiteral("hesap:11"))
              ->findChild<QPushButton *>(QStringLiteral("yetkiler")));
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("yetkiDuzenleyici")));
    QCOMPARE(k.acikYetki(), std::optional<qint64>(11));
    auto *ed = k.findChild<QWidget *>(QStringLiteral("yetkiDuzenleyici"));
    const QStringList yollar = ik::bolumYollari();
    int secili = 0;
    for (const QString &y : yollar) {
      auto *c = ed->findChild<QPushButton *>(QStringLiteral("bolum:") + y);
      QVERIFY(c);
      if (c->property("secili").toBool()) ++secili;
    }
    QCOMPARE(secili, 25);
    // The pills: "Büyük yazı" off by default, the receipt read-only.
    auto durum = [&ed](const char *d) {
      auto *c = ed->findChild<QFrame *>(QStringLiteral("dugme:") + QLatin1String(d));
      return c ? c->property("durum").toString() : QString();
    };
    QCOMPARE(durum("buyukYazi"), QStringLiteral("gizli"));
    QCOMPARE(durum("sFis"), QStringLiteral("salt"));
    QCOMPARE(durum("sSiparisGir"), QStringLiteral("tam"));
    ortam_.arka().istekleriTemizle();
    tikla(ed->findChild<QFrame *>(QStringLiteral("dugme:buyukYazi"))
              ->findChild<QPushButton *>(QStringLiteral("tam")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_dugmeler")).size(), 1u);
    // One press sends the complete map of exceptions, not the one entry that changed. The
    // receipt's "salt" is therefore sent again beside the new button; without it the old exception
    // would be lost on the server.
    QCOMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_dugmeler"))[0]["govde"],
             j(R"({"f": "F1", "id": 11, "ozellikler": {"sFis": "salt", "buyukYazi": true}})"));
    QVERIFY(bekleYanitlar());
    // The state the answer gives is drawn: no entries, all at their defaults.
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("yetkiDuzenleyici")));
    ed = k.findChild<QWidget *>(QStringLiteral("yetkiDuzenleyici"));
    QTRY_COMPARE(durum("sFis"), QStringLiteral("tam"));
    ortam_.arka().istekleriTemizle();
    tikla(ed->findChild<QPushButton *>(QStringLiteral("bolum:/panel/siparisler")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_guncelle")).size(), 1u);
    const Json g = ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_guncelle"))[0]["govde"];
    // Taking one section from an account that had all of them writes the remaining 24 out and
    // clears the "all" mark. The list now begins with the kitchen, since the orders section that
    // was tapped stood first.
    QCOMPARE(g["tum_bolumler"], Json(false));
    QCOMPARE(g["bolumler"].size(), 24u);
    QCOMPARE(g["bolumler"][0], Json("/panel/mutfak"));
    QVERIFY(bekleYanitlar());
  }

  // On İzinler the rights editor hands the manager to the on-screen edit:
  // the record carries the account (entries without a value left out), the
  // panel shows its summary page, and the strip saves the map edited on a
  // button for that account.
  void kullaniciEkrandaDuzenle() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "isletme_kullanicilarim", "cevap": {"patronSatis": true,
      "liste": [{"id": 11, "ad": "Ayşe Müdür", "durum": "aktif", "ozellikler": {"sFis": "salt", "sIkram": null}}]}})"));
    // The headquarters mode is switched on and the panel put on the settings page beforehand, so
    // that the edit's start can be seen to change both.
    merkez::merkezModu().ayarla(true);
    panel::panelSayfasi().ayarla(Sayfa::ayarlar);
    IzinlerSayfasi s(QStringLiteral("F1"));
    s.resize(1000, 900);
    s.show();
    auto *k = s.findChild<IsletmeKullanicilari *>();
    QVERIFY(k);
    QTRY_VERIFY(k->yuklendi());
    QVERIFY(bekleYanitlar());
    QVERIFY(tikla(k->findChild<QWidget *>(QStringLiteral("hesap:11"))
                      ->findChild<QPushButton *>(QStringLiteral("yetkiler"))));
    QTRY_VERIFY(k->findChild<QPushButton *>(QStringLiteral("ekrandaDuzenle")));
    QVERIFY(tikla(k->findChild<QPushButton *>(QStringLiteral("ekrandaDuzenle"))));
    // The edit is described by one shared record: whose rights they are, the firm, the account's
    // id as text and the kind of target. The strip below reads it to know where to save.
    const auto kip = cihaz_yetkisi::dugmeDuzenleme().deger();
    QVERIFY(kip);
    QCOMPARE(kip->ad, QStringLiteral("Ayşe Müdür"));
    QCOMPARE(kip->firma, std::optional<QString>(QStringLiteral("F1")));
    QCOMPARE(kip->hedef, QStringLiteral("11"));
    QCOMPARE(kip->tur, QStringLiteral("mudur"));
    QCOMPARE(kip->ozellikler, j(R"({"sFis": "salt"})"));
    QVERIFY(!merkez::merkezModu().deger());
    QTRY_COMPARE(panel::panelSayfasi().deger(), Sayfa::ozet);

    // A gated button of the panel, chosen "Tam", and the strip's "Kaydet".
    QWidget pano;
    // The strip and an editable button are placed on a bare widget. They are not connected to the
    // page in code here: what joins them is the shared edit record set by the press above.
    auto *serit = new DugmeDuzenSeridi(&pano);
    serit->setGeometry(0, 0, 600, 48);
    auto *d = new DuzenlenebilirDugme(QStringLiteral("sFis"), new QPushButton(QStringLiteral("Fiş")), &pano);
    d->setGeometry(20, 80, 160, 32);
    pano.resize(600, 200);
    pano.show();
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_VERIFY(d->secici());
    // The menu's entries are told apart by their data and not by their label. The menu is then
    // closed by hand, as trigger() does not do that.
    for (QAction *a : d->secici()->actions())
      if (a->data().toString() == QLatin1String("tam")) a->trigger();
    d->secici()->close();
    ortam_.arka().istekleriTemizle();
    auto *kaydet = serit->findChild<QPushButton *>(QStringLiteral("kaydet"));
    QCOMPARE(kaydet->text(), QStringLiteral("Kaydet"));
    QVERIFY(tikla(kaydet));
    QTRY_VERIFY(!cihaz_yetkisi::dugmeDuzenleme().acik());
    const Json c = ortam_.cagrilar(QStringLiteral("isletme_kullanicisi_dugmeler"));
    QCOMPARE(c.size(), 1u);
    // The map is empty because "tam" is the receipt button's default: choosing the default removes
    // the exception instead of storing it.
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "id": 11, "ozellikler": {}})"));
  }

  void kullaniciYalnizPatron() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "isletme_kullanicilarim", "durum": 400,
                                    "hata": {"message": "KULLANICI: Bunu yalnız patron yapabilir"}})"));
    IsletmeKullanicilari k(QStringLiteral("F1"));
    k.show();
    // This particular refusal is no error for the person: the box belongs to the owner alone, so
    // it hides completely, without a title and without a message.
    QTRY_VERIFY(k.gizli());
    QVERIFY(k.hata().isEmpty());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("baslik")));
  }

  void kullaniciPatronSatisi() {
    IsletmeKullanicilari k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    auto *c = k.findChild<QCheckBox *>(QStringLiteral("patronSatis"));
    QVERIFY(c->isChecked());
    // Declined: nothing is sent.
    {
      // The block ends the first watcher's life before the second one is made, so the declining
      // one cannot answer the later dialog as well.
      const auto bekci = onayla("vazgec");
      tikla(c);
      QTRY_VERIFY(bekci->yapildi());
    }
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam_.cagrilar(QStringLiteral("patron_satis_ayarla")).empty());
    // The press had already changed the box on screen, and declining must bring the tick back. It
    // is looked up again because the box may have been redrawn.
    QTRY_VERIFY(k.findChild<QCheckBox *>(QStringLiteral("patronSatis"))->isChecked());
    const auto bekci = onayla();
    tikla(k.findChild<QCheckBox *>(QStringLiteral("patronSatis")));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("patron_satis_ayarla")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("patron_satis_ayarla"))[0]["govde"],
             j(R"({"f": "F1", "acik": false})"));
    QTRY_VERIFY(!k.findChild<QCheckBox *>(QStringLiteral("patronSatis"))->isChecked());
  }

  // As a headquarters: open an account with "Üret", set a new password,
  // delete it; no password or token in any log line.
  void kullaniciSorumluHesabi() {
    // The message handler is a plain function pointer, so its lambda cannot capture a local
    // variable; a static list can be reached without capturing. It is emptied first because it
    // outlives the call.
    static QStringList satirlar;
    satirlar.clear();
    const QtMessageHandler eski = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &m) { satirlar << m; });
    IsletmeKullanicilari k(QStringLiteral("F1"), true);
    k.resize(900, 800);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("sorumluFormu")));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("mudurNotu")));
    // The second constructor argument says that this is a headquarters, so the box does not ask
    // the server for it.
    QVERIFY(ortam_.cagrilar(QStringLiteral("merkez_durumum")).empty());
    auto *ac = k.findChild<QPushButton *>(QStringLiteral("hesabiAc"));
    QVERIFY(!ac->isEnabled());
    k.adAlani()->setText(QStringLiteral("  Zeynep Kaya "));
    k.epostaAlani()->setText(QStringLiteral(" Zeynep@T.test"));
    // Five characters are one too few for a password. The account button needs a name, an e-mail
    // address and a long enough password together; the address without an @ below closes it again.
    k.sifreAlani()->setText(QStringLiteral("12345"));
    QVERIFY(!ac->isEnabled());
    tikla(k.findChild<QPushButton *>(QStringLiteral("uret")));
    const QString sifre = k.sifreAlani()->text();
    QCOMPARE(sifre.size(), 10);
    QVERIFY(ac->isEnabled());
    k.epostaAlani()->setText(QStringLiteral("zeynep"));
    QVERIFY(!ac->isEnabled());
    k.epostaAlani()->setText(QStringLiteral(" Zeynep@T.test"));
    ortam_.arka().istekleriTemizle();
    tikla(ac);
    // After an account is opened the list is read once more, because this function's answer
    // carries no list. The message shows the address in small letters, while the request below has
    // it trimmed but otherwise as typed.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicilarim")).size(), 1u);
    QTRY_VERIFY(!k.mesaj().isEmpty());
    QCOMPARE(k.mesaj(),
             QStringLiteral("Hesap açıldı. E-posta: zeynep@t.test · Şifre: ") + sifre +
                 QStringLiteral(" — sorumluya verin; isterse sonra menüdeki 🔑 Hesabım'dan değiştirir."));
    const Json istek = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/giris"));
    QCOMPARE(istek.size(), 1u);
    const Json g = istek[0]["govde"];
    const std::optional<JetonCifti> jeton = bekle(Oturum::tazeJetonlar());
    QVERIFY(jeton && !jeton->erisim.isEmpty());
    // Token and password are first given as empty texts to hold their places: the keys keep their
    // order when the values are filled in, and the comparison of printed texts depends on that
    // order.
    Json beklenen = j(R"({"is": "sorumlu_hesabi", "jeton": "", "islem": "olustur", "f": "F1",
                          "ad": "Zeynep Kaya", "eposta": "Zeynep@T.test", "sifre": ""})");
    beklenen["jeton"] = jeton->erisim.toStdString();
    beklenen["sifre"] = sifre.toStdString();
    QCOMPARE(QString::fromStdString(g.dump()), QString::fromStdString(beklenen.dump()));
    QVERIFY(k.adAlani()->text().isEmpty());
    QVERIFY(k.sifreAlani()->text().isEmpty());
    QVERIFY(bekleYanitlar());

    // A new password for the headquarters account.
    tikla(k.findChild<QWidget *>(QStringLiteral("hesap:12"))
              ->findChild<QPushButton *>(QStringLiteral("sifre")));
    QTRY_VERIFY(k.yeniSifreAlani() && k.findChild<QWidget *>(QStringLiteral("sifreDuzenleyici")));
    const QString ilk = k.yeniSifreAlani()->text();
    // The editor opens with a password already made up, so the person can save at once or type
    // another. Six characters are enough and five are not, as when an account is opened.
    QCOMPARE(ilk.size(), 10);
    k.yeniSifreAlani()->setText(QStringLiteral("abcde"));
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("sifreKaydet"))->isEnabled());
    k.yeniSifreAlani()->setText(QStringLiteral("abcdef"));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("sifreKaydet"))->isEnabled());
    ortam_.arka().istekleriTemizle();
    tikla(k.findChild<QPushButton *>(QStringLiteral("sifreKaydet")));
    QTRY_COMPARE(k.mesaj(), QStringLiteral("Yeni şifre: abcdef — sorumluya verin."));
    QTRY_VERIFY(!k.findChild<QWidget *>(QStringLiteral("sifreDuzenleyici")));
    const Json s = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/giris"));
    QCOMPARE(s.size(), 1u);
    QCOMPARE(s[0]["govde"]["islem"], Json("sifre"));
    QCOMPARE(s[0]["govde"]["id"], Json("12"));
    QCOMPARE(s[0]["govde"]["sifre"], Json("abcdef"));
    // A new password changes nothing that the list shows, so no read follows, unlike after opening
    // or deleting an account.
    QVERIFY(ortam_.cagrilar(QStringLiteral("isletme_kullanicilarim")).empty());

    // Deleted after the confirmation.
    ortam_.arka().istekleriTemizle();
    {
      const auto bekci = onayla();
      tikla(k.findChild<QWidget *>(QStringLiteral("hesap:12"))
                ->findChild<QPushButton *>(QStringLiteral("sil")));
      QTRY_VERIFY(bekci->yapildi());
    }
    QTRY_COMPARE(k.mesaj(),
                 QStringLiteral("Veli Sorumlu hesabı silindi; o e-posta ve şifreyle artık girilemez."));
    const Json sil = ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/giris"));
    QCOMPARE(sil.size(), 1u);
    QCOMPARE(sil[0]["govde"]["islem"], Json("sil"));
    // A deletion has no password to send, and the field is filled with six dashes. No password
    // that was typed or made up earlier travels with it.
    QCOMPARE(sil[0]["govde"]["sifre"], Json("------"));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("isletme_kullanicilarim")).size(), 1u);
    QVERIFY(bekleYanitlar());
    // The old handler goes back before the lines are searched: a line logged inside the loop would
    // otherwise be added to the list being walked through.
    qInstallMessageHandler(eski);
    for (const QString &m : satirlar) {
      QVERIFY2(!m.contains(sifre), qPrintable(m));
      QVERIFY2(!m.contains(QLatin1String("abcdef")), qPrintable(m));
      QVERIFY2(!m.contains(jeton->erisim), "a log line holds the access token");
    }
  }

  void kullaniciSorumluReddi() {
    IsletmeKullanicilari k(QStringLiteral("F1"), true);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    k.adAlani()->setText(QStringLiteral("Ali"));
    k.epostaAlani()->setText(QStringLiteral("var@t.test"));
    k.sifreAlani()->setText(QStringLiteral("123456"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("hesabiAc")));
    QTRY_COMPARE(k.hata(), QStringLiteral("Bu e-posta başka bir hesapta."));
    // After a refusal the typed values stay, so that only the address has to be corrected. The
    // successful case above empties them.
    QCOMPARE(k.sifreAlani()->text(), QStringLiteral("123456"));
    QVERIFY(k.mesaj().isEmpty());
  }

  // ------------------------------------------------------------ campaign

  void kampanyaOdulu_data() {
    QTest::addColumn<QString>("metin");
    QTest::addColumn<double>("odul");
    QTest::newRow("virgul") << "2,5" << 2.5;
    // Here a point is always the decimal mark, so "1.000" is 1. The amount field of the balance
    // box reads the same text as 1000. Unreadable and empty texts are a reward of 0.
    QTest::newRow("nokta binlik degil") << "1.000" << 1.0;
    QTest::newRow("harf") << "abc" << 0.0;
    QTest::newRow("bos") << "" << 0.0;
    QTest::newRow("tam") << "3" << 3.0;
  }
  void kampanyaOdulu() {
    QFETCH(QString, metin);
    QFETCH(double, odul);
    QCOMPARE(kampanya_gonder::odul(metin), odul);
  }

  void kampanyaGonder() {
    KampanyaGonderKutusu k(QStringLiteral("F1"));
    k.resize(900, 900);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    auto *g = k.findChild<QPushButton *>(QStringLiteral("gonder"));
    QVERIFY(g && !g->isEnabled());
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("puanKapali")));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("durum"))->text().contains(QStringLiteral("✓ bağlı")));
    k.baslikAlani()->metinAyarla(QStringLiteral("Hafta sonu"));
    // The message counts without the blanks around it: this is four characters and five are
    // needed. The title is already filled in, so the message alone keeps the button closed.
    k.mesajAlani()->metinAyarla(QStringLiteral("  abcd  "));
    QVERIFY(!g->isEnabled());
    k.mesajAlani()->metinAyarla(QStringLiteral("abcde"));
    QVERIFY(g->isEnabled());
    k.odulAlani()->metinAyarla(QStringLiteral("2,5"));
    // The cost is the number of approved customers times the reward: 120 × 2,50 = 300,00.
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("maliyet"))
                ->text()
                .contains(QStringLiteral("= <b>300,00 ₺</b>")));
    // The sent list: no return part for a zero return.
    auto *ilk = k.findChild<QWidget *>(QStringLiteral("kampanya:1"));
    QVERIFY(ilk);
    QVERIFY(!ilk->findChild<QLabel *>(QStringLiteral("ozet"))->text().contains(QStringLiteral("iade")));
    // The stored reward is a text with a comma and is still read, and the return appears because
    // it is not zero.
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("kampanya:2"))
                ->findChild<QLabel *>(QStringLiteral("ozet"))
                ->text()
                .endsWith(QStringLiteral("ödül 1,50 ₺ · ayrılan 90,00 ₺ · iade 45,00 ₺")));
    QString soru;
    const auto bekci = diyalogda(QStringLiteral("onayla"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>())
        if (!l->text().isEmpty()) soru = l->text();
      if (auto *b = d->findChild<QPushButton *>(QStringLiteral("tamam"))) b->click();
    });
    tikla(g);
    QTRY_VERIFY(bekci->yapildi());
    QCOMPARE(soru, QStringLiteral(
                       "120 müşteriye gönderilecek; 300,00 ₺ bakiyenizden ayrılır (açılmayanlar 30 günde "
                       "iade). Gönderilsin mi?"));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kampanya_gonder")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kampanya_gonder"))[0]["govde"],
             j(R"({"f": "F1", "baslik": "Hafta sonu", "metin": "abcde", "odul": 2.5})"));
    // The answer lists one campaign where there were two, so the second row going away shows that
    // it has been drawn. Title and message are emptied for the next one, while the reward stays as
    // typed. The answer also opens the points, which removes the note.
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("kampanya:1")) &&
                !k.findChild<QWidget *>(QStringLiteral("kampanya:2")));
    QVERIFY(k.baslikAlani()->metin().isEmpty());
    QVERIFY(k.mesajAlani()->metin().isEmpty());
    QCOMPARE(k.odulAlani()->metin(), QStringLiteral("2,5"));
    QVERIFY(!k.mesgul());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("puanKapali")));
  }

  // The campaign went out but its answer is no record: the form empties, the
  // count and the connection shown stay until they are read again.
  void kampanyaYanitiOkunamadi() {
    ortam_.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kampanya_gonder", "cevap": "tamam"})"));
    KampanyaGonderKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    k.baslikAlani()->metinAyarla(QStringLiteral("Hafta sonu"));
    k.mesajAlani()->metinAyarla(QStringLiteral("abcde"));
    const auto bekci = diyalogda(QStringLiteral("onayla"), [](QDialog *d) {
      if (auto *b = d->findChild<QPushButton *>(QStringLiteral("tamam"))) b->click();
    });
    tikla(k.findChild<QPushButton *>(QStringLiteral("gonder")));
    QTRY_VERIFY(bekci->yapildi());
    // The first read and one more after the answer that could not be used. The message must still
    // be emptied, or the person might send the same campaign twice.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("kampanyalarim")).size(), 2u);
    QTRY_VERIFY(!k.mesgul());
    QVERIFY(bekleYanitlar());
    QVERIFY(k.mesajAlani()->metin().isEmpty());
    const QString durum = k.findChild<QLabel *>(QStringLiteral("durum"))->text();
    QVERIFY2(durum.startsWith(QStringLiteral("Onaylı müşteri: <b>120</b> · WhatsApp: ✓ bağlı")),
             qPrintable(durum));
    QVERIFY(k.findChild<QWidget *>(QStringLiteral("kampanya:2")));
  }

  void kampanyaKosullari_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<bool>("acik");
    // WhatsApp must be connected and there must be at least one approved customer; each of the
    // first two rows misses one of these. The last row gives the count as text, which is accepted.
    QTest::newRow("whatsapp yok") << j(R"({"onayli": 10, "whatsapp": false})") << false;
    QTest::newRow("onayli yok") << j(R"({"onayli": 0, "whatsapp": true})") << false;
    QTest::newRow("tamam") << j(R"({"onayli": "7", "whatsapp": true})") << true;
  }
  void kampanyaKosullari() {
    QFETCH(Json, kayit);
    QFETCH(bool, acik);
    Json s = paraKutulariSenaryosu();
    s["rpc"]["kampanyalarim"]["cevap"] = kayit;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    KampanyaGonderKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    k.baslikAlani()->metinAyarla(QStringLiteral("Başlık"));
    k.mesajAlani()->metinAyarla(QStringLiteral("Uzun bir metin"));
    // An unreadable reward costs nothing and does not close the button: the cost shows 0,00 and
    // only the two conditions of the row decide.
    k.odulAlani()->metinAyarla(QStringLiteral("abc"));
    QCOMPARE(k.findChild<QPushButton *>(QStringLiteral("gonder"))->isEnabled(), acik);
    QVERIFY(
        k.findChild<QLabel *>(QStringLiteral("maliyet"))->text().contains(QStringLiteral("= <b>0,00 ₺</b>")));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("durum"))->text().contains(QStringLiteral("bağlı değil")),
             !paraDogru(kayit["whatsapp"]));
  }

  // ------------------------------------------------------------ ads

  void reklamSayilari_data() {
    QTest::addColumn<QString>("butce");
    QTest::addColumn<QString>("ucret");
    QTest::addColumn<qint64>("tahmin");
    // The estimate is the budget divided by the fee per view: 300 / 0.25 = 1200. Without a fee, or
    // with a fee of 0, it is 0 instead of a division by zero.
    QTest::newRow("ilk") << "300"
                         << "0.25" << qint64(1200);
    QTest::newRow("otuz kurus") << "300"
                                << "0.3" << qint64(1000);
    QTest::newRow("ucretsiz") << "300"
                              << "" << qint64(0);
    QTest::newRow("sifir") << "300"
                           << "0" << qint64(0);
    // Part of a view does not count: 50 / 0,3 is 166.67 and gives 166.
    QTest::newRow("elli") << "50"
                          << "0,3" << qint64(166);
    QTest::newRow("virgullu butce") << "1,5"
                                    << "0.5" << qint64(3);
    // The point is a decimal mark in the ad fields, so "1.000" is a budget of 1, and 1 / 0.5 gives
    // 2 views. With both marks the text cannot be read, and the estimate is 0.
    QTest::newRow("noktali butce") << "1.000"
                                   << "0.5" << qint64(2);
    QTest::newRow("okunmayan butce") << "1.000,50"
                                     << "0.5" << qint64(0);
  }
  void reklamSayilari() {
    QFETCH(QString, butce);
    QFETCH(QString, ucret);
    QFETCH(qint64, tahmin);
    QCOMPARE(reklam_ver::tahmin(butce, ucret), tahmin);
  }

  void reklamListesi() {
    // "kapalı" is added only to an approved ad that is not active. The waiting ad further down is
    // not active either and does not say so. An unknown scope is shown as "ulusal", and the reason
    // for a refusal is trimmed.
    QCOMPARE(reklam_ver::durumMetni(isletme_ayar_arka::reklamOku(
                 j(R"({"kapsam": "bolgesel", "hedef": {"iller": ["İzmir"]}, "onay": "onayli",
                                          "aktif": false})"))),
             QStringLiteral("bölgesel (İzmir) · ✓ yayında · kapalı"));
    QCOMPARE(reklam_ver::durumMetni(isletme_ayar_arka::reklamOku(
                 j(R"({"kapsam": "bolgesel", "onay": "red", "redNotu": " Görsel yok "})"))),
             QStringLiteral("bölgesel · ⛔ reddedildi — Görsel yok"));
    QCOMPARE(reklam_ver::durumMetni(
                 isletme_ayar_arka::reklamOku(j(R"({"kapsam": "x", "onay": "bekliyor", "aktif": false})"))),
             QStringLiteral("ulusal · ⏳ onay bekliyor"));
    QCOMPARE(reklam_ver::rakamlar(isletme_ayar_arka::reklamOku(
                 j(R"({"butce": 300, "harcanan": 100, "kalan": 200, "izleme": 400, "kisi": 350,
                                        "sikayet": 2, "urunler": [{"id": 7}], "indirim": 10})"))),
             QStringLiteral(
                 "bütçe 300,00 ₺ · harcanan 100,00 ₺ · kalan 200,00 ₺ · 400 izleme, 350 kişi · ⚠ 2 şikâyet · "
                 "1 ürün %10"));
    // Without any values the amounts and the counts of views and people are still written as 0,
    // while the parts about complaints and products are left out.
    QCOMPARE(reklam_ver::rakamlar(isletme_ayar_arka::reklamOku(Json::object())),
             QStringLiteral("bütçe 0,00 ₺ · harcanan 0,00 ₺ · kalan 0,00 ₺ · 0 izleme, 0 kişi"));
  }

  void reklamGonder() {
    ReklamVerKutusu k(QStringLiteral("F1"));
    k.resize(1000, 900);
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    // The lowest fee raises the fee field.
    QCOMPARE(k.alan(QStringLiteral("ucret"))->metin(), QStringLiteral("0.5"));
    QCOMPARE(k.kapsam(), QStringLiteral("bolgesel"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("yeniReklam")));
    QTRY_VERIFY(k.formAcik());
    QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("tahmin")));
    // The estimate uses the raised fee: 300 / 0.5 = 600 views.
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("tahmin"))->text().contains(QStringLiteral("<b>600</b>")));
    // The button is looked up each time: an answer draws the form again.
    const auto gonder = [&k] { return k.findChild<QPushButton *>(QStringLiteral("reklamGonder")); };
    QCOMPARE(gonder()->text(), QStringLiteral("Reklamı gönder (300,00 ₺)"));
    QVERIFY(!gonder()->isEnabled());
    k.alan(QStringLiteral("baslik"))->metinAyarla(QStringLiteral("   "));
    QVERIFY(!gonder()->isEnabled());
    k.alan(QStringLiteral("baslik"))->metinAyarla(QStringLiteral(" Dürüm haftası"));
    QVERIFY(gonder()->isEnabled());
    QVERIFY(!k.alan(QStringLiteral("baglanti"))->isEnabled());
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("levhaNotu")));
    // Products in ticking order, ticked by a press on their line; the
    // discounted price from the general discount, then from the product's own.
    QTRY_VERIFY(k.katalogListesi() && !k.katalogModeli()->bos());
    const QPointer<QListView> liste = k.katalogListesi();
    reklam_ver::KatalogModeli *m = k.katalogModeli();
    // Headings are rows of the same model: two headings, three lines under the first and one under
    // the second. A heading takes the category's display name where there is one, so "İçecek" and
    // not "Icecek".
    QCOMPARE(m->rowCount(), 6);
    QCOMPARE(m->index(0).data().toString(), QStringLiteral("İçecek"));
    QVERIFY(m->index(0).data(reklam_ver::KatalogModeli::BaslikRol).toBool());
    QCOMPARE(m->index(1).data().toString(), QStringLiteral("Ayran · 40,00 ₺"));
    // The third product's id is no number, so its row has the id 0.
    QCOMPARE(m->index(3).data(reklam_ver::KatalogModeli::IdRol).toLongLong(), 0);
    // A press on a ticked line unticks it (the view would hand it to the
    // line's field); each press comes after the event loop has run, as a user's.
    const auto satiraBas = [&](qint64 id) {
      // The state before the press is kept so that the result says whether the press changed it,
      // in either direction: ticking and unticking use the same helper.
      const bool once = m->secili(id);
      QCoreApplication::processEvents();
      const QModelIndex i = m->index(m->satirlari(id).value(0));
      liste->scrollTo(i);
      const QRect r = liste->visualRect(i);
      // The press lands eight pixels from the line's left edge, well away from the discount field
      // that a ticked line carries further along.
      QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
      return m->secili(id) != once;
    };
    const auto indirimAlani = [&k](qint64 id) {
      return k.findChild<ooo::AyarKutusu *>(QStringLiteral("urunIndirimi:") + QString::number(id));
    };
    QVERIFY(satiraBas(9));
    QVERIFY(satiraBas(8));
    QVERIFY(satiraBas(7));
    QTRY_VERIFY(indirimAlani(7));
    QVERIFY(satiraBas(8));
    QTRY_VERIFY(!indirimAlani(8));
    // The order is that of ticking, not of the catalogue: 9, 8 and 7 were ticked and 8 was taken
    // out again. Each product starts with a discount of its own of "0", meaning that the general
    // one applies.
    QCOMPARE(k.secilenUrunler(),
             (QList<std::pair<qint64, QString>>{{9, QStringLiteral("0")}, {7, QStringLiteral("0")}}));
    const QModelIndex ayran = m->index(1);
    QCOMPARE(ayran.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m->index(2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(ayran.data(reklam_ver::KatalogModeli::IndirimliRol).toString(), QString());
    k.alan(QStringLiteral("indirim"))->metinAyarla(QStringLiteral("25"));
    // 25 percent off 40,00 leaves 30,00. Once the product has its own 50 percent, that one is used
    // instead and not added: 20,00.
    QCOMPARE(ayran.data(reklam_ver::KatalogModeli::IndirimliRol).toString(), QStringLiteral("30,00 ₺"));
    // Baklava has no price: no discounted price.
    QCOMPARE(m->index(5).data(reklam_ver::KatalogModeli::IndirimliRol).toString(), QString());
    indirimAlani(7)->metinAyarla(QStringLiteral("50"));
    QCOMPARE(ayran.data(reklam_ver::KatalogModeli::IndirimliRol).toString(), QStringLiteral("20,00 ₺"));
    QCOMPARE(k.secilenUrunler().value(1).second, QStringLiteral("50"));
    // Ticking and typing draw no list anew: the same list and the same field.
    QCOMPARE(k.katalogListesi(), liste.data());
    const QPointer<ooo::AyarKutusu> alan7 = indirimAlani(7);
    // A real key press in another field, after which the list and the discount field must be the
    // same objects. If the form were built anew on each change, the field being typed in would
    // lose its focus.
    QTest::keyClick(k.alan(QStringLiteral("butce"))->satirAlani(), '0');
    QCOMPARE(k.katalogListesi(), liste.data());
    QCOMPARE(indirimAlani(7), alan7.data());
    tikla(k.findChild<QCheckBox *>(QStringLiteral("isTuru:mutfak")));
    tikla(k.findChild<QCheckBox *>(QStringLiteral("isTuru:kurye")));
    k.alan(QStringLiteral("butce"))->metinAyarla(QStringLiteral("1,5"));
    QCOMPARE(gonder()->text(), QStringLiteral("Reklamı gönder (1,50 ₺)"));
    ortam_.arka().istekleriTemizle();
    tikla(gonder());
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_reklam_ver")).size(), 1u);
    const Json v = ortam_.cagrilar(QStringLiteral("firma_reklam_ver"))[0]["govde"];
    QCOMPARE(v["f"], Json("F1"));
    // The title goes out as typed, with its leading blank; only the check for an empty one ignores
    // blanks. The products keep the order of ticking, and the one without a discount of its own
    // sends 0.0.
    QCOMPARE(
        v["v"].dump(),
        j(R"({"baslik": " Dürüm haftası", "metin": "", "gorsel": "", "baglanti": "", "kapsam": "bolgesel",
                   "butce": 1.5, "izlemeUcreti": 0.5, "sureSn": 15, "indirim": 25.0,
                   "urunler": [{"id": 9, "indirim": 0.0}, {"id": 7, "indirim": 50.0}],
                   "hedef": {"isTurleri": ["mutfak", "kurye"], "cinsiyet": ""}})")
            .dump());
    // A sent ad empties what belongs to it: title, products and discount. Budget and kinds of
    // business stay for the next one. The answer lists no ads, so the list itself is gone too.
    QTRY_VERIFY(!k.formAcik());
    QVERIFY(!k.gonderiliyor());
    QVERIFY(k.secilenUrunler().isEmpty());
    QCOMPARE(k.alan(QStringLiteral("indirim"))->metin(), QStringLiteral("0"));
    QVERIFY(k.alan(QStringLiteral("baslik"))->metin().isEmpty());
    QCOMPARE(k.alan(QStringLiteral("butce"))->metin(), QStringLiteral("1,5"));
    QCOMPARE(k.isTurleri(), (QStringList{"mutfak", "kurye"}));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("reklamListesi")));
    QVERIFY(bekleYanitlar());
  }

  void reklamDurdur() {
    ReklamVerKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    // An ad that is not active has nothing left to stop, so its row has no such button.
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("reklam:4"))
                 ->findChild<QPushButton *>(QStringLiteral("durdur")));
    QCOMPARE(k.findChild<QWidget *>(QStringLiteral("reklam:3"))
                 ->findChild<QLabel *>(QStringLiteral("ilkSatir"))
                 ->text(),
             QStringLiteral("<b>Red</b> · bölgesel · ⛔ reddedildi — Görsel yok"));
    QString soru;
    const auto bekci = diyalogda(QStringLiteral("onayla"), [&soru](QDialog *d) {
      for (auto *l : d->findChildren<QLabel *>())
        if (!l->text().isEmpty()) soru = l->text();
      if (auto *b = d->findChild<QPushButton *>(QStringLiteral("tamam"))) b->click();
    });
    tikla(k.findChild<QWidget *>(QStringLiteral("reklam:5"))
              ->findChild<QPushButton *>(QStringLiteral("durdur")));
    QTRY_VERIFY(bekci->yapildi());
    QCOMPARE(soru, QStringLiteral("Dürüm durdurulsun mu? Kalan bütçe (200,00 ₺) bakiyenize döner."));
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("firma_reklam_durdur")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_reklam_durdur"))[0]["govde"],
             j(R"({"f": "F1", "id": 5})"));
    // The answer's balance is 700, the 500 from before and the 200 returned. The row of the ad
    // stays, now closed and without its button.
    QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("reklamBakiye")) &&
                k.findChild<QLabel *>(QStringLiteral("reklamBakiye"))
                    ->text()
                    .startsWith(QStringLiteral("bakiye 700,00 ₺")));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("reklam:5"))
                 ->findChild<QPushButton *>(QStringLiteral("durdur")));
  }

  void reklamIlsiz() {
    Json s = paraKutulariSenaryosu();
    // A province made of blanks counts as none, so a regional ad is impossible and the scope falls
    // back to national.
    s["rpc"]["firma_reklamlarim"]["cevap"] = j(R"({"bakiye": 0, "altUcret": 0.1, "il": "  "})");
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    ReklamVerKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QVERIFY(bekleYanitlar());
    QCOMPARE(k.kapsam(), QStringLiteral("ulusal"));
    // A lower lowest fee leaves the field alone.
    QCOMPARE(k.alan(QStringLiteral("ucret"))->metin(), QStringLiteral("0.25"));
    k.formAyarla(true);
    auto *c = k.findChild<QComboBox *>(QStringLiteral("kapsam"));
    QCOMPARE(c->itemText(0), QStringLiteral("Bölgesel (adresinizde il yok)"));
    QCOMPARE(c->currentIndex(), 1);
    // A combo box has no function to disable one entry, so it is done on the item of its standard
    // model, and the test looks there.
    auto *m = qobject_cast<QStandardItemModel *>(c->model());
    QVERIFY(m && !m->item(0)->isEnabled());
    QVERIFY(bekleYanitlar());
  }

  // ------------------------------------------------------------ referral

  void referansGorunumu_data() {
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<bool>("alan");
    QTest::newRow("kapali") << j(R"({"girilebilir": false, "oran": 10})")
                            << "Referans girişi kapalı (ilk kullanım bedeli ödemesi yapıldı)." << false;
    // Without a name the code stands in for it, and the share may be a text. Once a referral
    // exists there is no field to enter another.
    QTest::newRow("adsiz referans")
        << j(R"({"oran": "12", "referans": {"kod": "K9", "baslangic": "a", "bitis": "b"}})")
        << "Referansınız: K9 (a – b). Bu süre boyunca aylık kullanım bedelinizin %12'i referans olan kurye "
           "firmasına bonus olarak yazılır; sizin ödemeniz değişmez."
        << false;
    // A missing share leaves the sentence without its number, "%'i", and the field is still
    // offered.
    QTest::newRow("girilebilir oransiz")
        << j(R"({"girilebilir": true})")
        << "Sizi bir kurye firması getirdiyse referans no'sunu yazın (yalnız ilk kullanım bedeli ödemesinden "
           "önce, bir kez). Bedeliniz değişmez; kurye firmasına 1 yıl boyunca aylık bedelinizin %'i bonus "
           "olarak yazılır."
        << true;
  }
  void referansGorunumu() {
    QFETCH(Json, kayit);
    QFETCH(QString, metin);
    QFETCH(bool, alan);
    Json s = paraKutulariSenaryosu();
    s["rpc"]["referans_durumum_isletme"]["cevap"] = kayit;
    ortam_.arka().senaryoYukle(s);
    ortam_.giris(QStringLiteral("p@t.test"));
    ReferansKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    QCOMPARE(k.metin(), metin);
    // The card's new rows are shown by their layout a turn of the event loop
    // after the read's redraw.
    QTRY_COMPARE(k.alan()->isVisible(), alan);
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("baslik")));
  }

  void referansKaydet() {
    ReferansKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    auto *kaydet = k.findChild<QPushButton *>(QStringLiteral("kaydet"));
    QVERIFY(kaydet);
    QVERIFY(!kaydet->isEnabled());
    k.alan()->setText(QStringLiteral("   "));
    QVERIFY(!kaydet->isEnabled());
    // Blanks alone do not open the button, but a code with blanks around it is sent exactly as
    // typed.
    k.alan()->setText(QStringLiteral(" K7 "));
    QVERIFY(kaydet->isEnabled());
    tikla(kaydet);
    QTRY_VERIFY(k.metin().startsWith(QStringLiteral("Referansınız: Hızlı Kurye (01.02.2026 – 01.02.2027)")));
    const Json c = ortam_.cagrilar(QStringLiteral("referans_kaydet"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], j(R"({"f": "F1", "kod": " K7 "})"));
    // The number can be given once: after it is accepted the save button no longer exists.
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("kaydet")));
  }

  // A refused number and an answer that is no record: the number stays in
  // its field and the box says why; nothing is shown as taken.
  void referansReddi_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("ret") << j(R"({"tur": "rpc", "ad": "referans_kaydet", "durum": 400,
                                  "hata": {"message": "REFERANS: Bu numara bulunamadı"}})")
                         << QStringLiteral("Bu numara bulunamadı");
    // A success whose answer is no record is treated as a failure: there is nothing to show as the
    // referral, so the box says that the answer could not be read.
    QTest::newRow("kayıt olmayan yanıt") << j(R"({"tur": "rpc", "ad": "referans_kaydet", "cevap": "tamam"})")
                                         << QStringLiteral("Sunucunun yanıtı okunamadı.");
  }
  void referansReddi() {
    QFETCH(Json, cevap);
    QFETCH(QString, hata);
    ortam_.arka().cevapAyarla(cevap);
    ReferansKutusu k(QStringLiteral("F1"));
    k.show();
    QTRY_VERIFY(k.yuklendi());
    k.alan()->setText(QStringLiteral("X1"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("kaydet")));
    QTRY_COMPARE(k.hata(), hata);
    QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("hata")));
    QCOMPARE(k.alan()->text(), QStringLiteral("X1"));
    // An answer that is no record reads the referral again: its redraw shows
    // the field a turn of the event loop later.
    QTRY_VERIFY(k.alan()->isVisible());
    // An unreadable answer must not pass for a record with nothing in it, which would read as
    // "entry closed" and take the field away.
    QVERIFY(!k.metin().startsWith(QStringLiteral("Referans girişi kapalı")));
  }

  void referansOkunamadi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "referans_durumum_isletme", "durum": 500, "hata": {"message": "x"}})"));
    ReferansKutusu k(QStringLiteral("F1"));
    k.show();
    // A failed read leaves this box empty, without even its title, and the read is expected to be
    // made just once. The wait for outstanding answers comes before the checks, since an empty box
    // is also what is there before the answer.
    QTRY_COMPARE(ortam_.cagrilar(QStringLiteral("referans_durumum_isletme")).size(), 1u);
    QVERIFY(bekleYanitlar());
    QVERIFY(!k.yuklendi());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("baslik")));
  }
};

// Makes the main function with a GUI application object. The class is declared in a source file
// and uses Q_OBJECT, so the meta-object code generated for it has to be included below it.
QTEST_MAIN(TstParaKutulari)
#include "tst_para_kutulari.moc"
