// The open manager shifts card and the codeless access requests card
// against the stand-in.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ekranlar/kod_kapisi.h"
#include "ortak/ekip/mudur_mesaileri.h"
#include "oturumlu_ortam.h"
#include "tema/tema.h"
#include "zemvar/mesai.h"
#include "zemvar/metin.h"

using namespace destek;

namespace {

// The start of both shifts and the time of the request; initTestCase sets the clock one hour past
// it.
constexpr qint64 kBaslangic = 1773140400000;  // 2026-03-10 11:00 UTC

// The bare 5 and "x" are entries of the wrong kind: the tests expect two shifts and one request,
// so the cards must skip them. Ali carries no role, kind or device name and Veli has all three,
// which covers the fallback texts and the full ones.
Json mudurMesaileriSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "bir@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {},
    "rpc": {
      "acik_mudur_vardiyalari": {"cevap": [
        {"id": 1, "ad": "Ali", "buCihaz": false},
        5,
        {"id": 2, "ad": "Veli", "rol": "Şef", "tur": "Gece", "cihazAdi": "Kasa", "buCihaz": false}
      ]},
      "vardiya_muduru_bitir": {"bos": true},
      "kod_kapisi_kapat": {"bos": true},
      "kodsuz_erisim_talepleri_liste": {"cevap": [
        {"id": 9, "kim": "Ayşe", "firmaAdi": "Dükkan", "cihaz": "Kasa 1", "neden": "Telefon kayıp"}, "x"
      ]},
      "kodsuz_erisim_karar": {"cevap": {"tamam": true}}
    }
  })");
  // The times go in after parsing because the raw literal can't hold the constant. Index 2 is
  // Veli; index 1 is the number 5, which takes no key.
  s["rpc"]["acik_mudur_vardiyalari"]["cevap"][0]["baslangic"] = kBaslangic;
  s["rpc"]["acik_mudur_vardiyalari"]["cevap"][2]["baslangic"] = kBaslangic;
  s["rpc"]["kodsuz_erisim_talepleri_liste"]["cevap"][0]["zaman"] = kBaslangic;
  return s;
}

struct Satir {
  QString baslik, ikinci, ipucu;
};

}  // namespace

class TstMudurMesaileri : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  // Owns the card through Qt's parent link, so resetting it deletes the card as well.
  std::unique_ptr<QWidget> pencere;

  AcikVardiyalar *kart() {
    pencere = std::make_unique<QWidget>();
    auto *k = new AcikVardiyalar(QStringLiteral("F1"), pencere.get());
    k->setGeometry(0, 0, 600, 400);
    pencere->resize(600, 400);
    pencere->show();
    return k;
  }

  // Rows that are not on screen are skipped, so a closed card gives an empty list even when its
  // shifts are loaded. The texts come from the label's properties, not from what it paints.
  QList<Satir> satirlar(AcikVardiyalar *k) {
    QList<Satir> l;
    for (auto *s : k->findChildren<QWidget *>(QStringLiteral("vardiyaSatiri"))) {
      if (!s->isVisible()) continue;
      auto *m = s->findChild<QLabel *>(QStringLiteral("vardiyaMetni"));
      l.append({m->property("baslik").toString(), m->property("ikinci").toString(), s->toolTip()});
    }
    return l;
  }

  QString baslik(AcikVardiyalar *k) {
    return k->findChild<QPushButton *>(QStringLiteral("vardiyaBasligi"))->text();
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(mudurMesaileriSenaryosu(), QStringLiteral("bir@t.test"));
    // A fixed clock, one hour into the shifts, keeps the real time of the run out of the results.
    mesai::saatiAyarla([] { return kBaslangic + 3600000; });
  }
  void init() {
    ortam.hazirla();
    // The opening is shared by the whole process and adds to the card's count, so one left by an
    // earlier test would turn 2 into 3.
    kod_kapisi::kodKapisiAcilisi().ayarla(std::nullopt);
  }
  void cleanup() {
    // The card goes before the environment it sends its requests to.
    pencere.reset();
    ortam.bitir();
  }

  void acikVardiyalarOkunur() {
    auto *k = kart();
    QTRY_COMPARE_WITH_TIMEOUT(k->vardiyalar().size(), 2u, 10000);
    QVERIFY(baslik(k).startsWith(QStringLiteral("👥 Mesai sorumluları (2)")));
    // The shifts are loaded and counted in the heading, yet no row shows until the heading is
    // pressed.
    QVERIFY(satirlar(k).isEmpty());
    k->findChild<QPushButton *>(QStringLiteral("vardiyaBasligi"))->click();
    const auto l = satirlar(k);
    QCOMPARE(l.size(), 2);
    // Formatted with the same function as the card, so the expected text holds in the time zone of
    // the machine. The suffix in the tooltip is worked out from it for the same reason.
    const QString saat = tema::saatMetni(kBaslangic);
    QCOMPARE(l[0].baslik, QStringLiteral("Ali · Müdür"));
    QCOMPARE(l[0].ikinci, QStringLiteral("başka cihaz · ") + saat);
    // Without a device name there is no tooltip; Veli's repeats the device and the start as a full
    // phrase.
    QCOMPARE(l[0].ipucu, QString());
    QCOMPARE(l[1].baslik, QStringLiteral("Veli · Şef · Gece"));
    QCOMPARE(l[1].ikinci, QStringLiteral("Kasa · ") + saat);
    QCOMPARE(l[1].ipucu,
             QStringLiteral("Kasa · ") + saat + metin::ayrilmaEki(saat) + QStringLiteral(" beri"));
    QCOMPARE(json::metin(ortam.cagrilar(QStringLiteral("acik_mudur_vardiyalari")).front()["govde"]["f"]),
             QStringLiteral("F1"));
  }

  void bosListe() {
    // An object where a list is expected must read as no shifts, not as a failure.
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "acik_mudur_vardiyalari", "cevap": {"liste": "degil"}})"));
    auto *k = kart();
    // An empty list is also the state before the read, so waiting on the size would pass at once;
    // the test waits for the call and then for its answer.
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("acik_mudur_vardiyalari")).empty(), 10000);
    QVERIFY(bekleYanitlar());
    k->acikAyarla(true);
    QVERIFY(baslik(k).startsWith(QStringLiteral("👥 Mesai sorumluları (0)")));
    auto *yok = k->findChild<QLabel *>(QStringLiteral("vardiyaYok"));
    QVERIFY(yok && yok->isVisible());
    QCOMPARE(yok->text(), QStringLiteral("Şu an vardiyada müdür yok."));
  }

  // This device's opening counts once; ending it does not end another shift
  // and clears the opening.
  void buCihazEkSatir() {
    // An opening of today with the manager role and no name. It is set before the card is made,
    // and no listed shift belongs to this device.
    kod_kapisi::kodKapisiAcilisi().ayarla(kod_kapisi::KodKapisiAcilisi{
        kod_kapisi::gunAnahtari(), QStringLiteral("mudur"), std::nullopt, QString()});
    auto *k = kart();
    QTRY_COMPARE_WITH_TIMEOUT(k->vardiyalar().size(), 2u, 10000);
    // vardiyalar() holds the backend's two shifts alone; sayi() adds this device's opening, 2 + 1
    // = 3.
    QCOMPARE(k->sayi(), 3);
    k->acikAyarla(true);
    auto l = satirlar(k);
    QCOMPARE(l.size(), 3);
    QCOMPARE(l[2].baslik, QStringLiteral("Bu cihaz"));
    QCOMPARE(l[2].ikinci, QStringLiteral("bu cihaz"));
    auto satirlarW = k->findChildren<QWidget *>(QStringLiteral("vardiyaSatiri"));
    satirlarW.last()->findChild<QPushButton *>(QStringLiteral("mesaiBitir"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("kod_kapisi_kapat")).empty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!kod_kapisi::kodKapisiAcilisi().deger(), 10000);
    QVERIFY(ortam.cagrilar(QStringLiteral("vardiya_muduru_bitir")).empty());
    QTRY_COMPARE_WITH_TIMEOUT(k->sayi(), 2, 10000);
  }

  // With a listed shift of this device the opening adds no row.
  void buCihazListede() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "acik_mudur_vardiyalari",
                                   "cevap": [{"id": 3, "ad": "Can", "buCihaz": true}]})"));
    kod_kapisi::kodKapisiAcilisi().ayarla(kod_kapisi::KodKapisiAcilisi{
        kod_kapisi::gunAnahtari(), QStringLiteral("mudur"), std::nullopt, QStringLiteral("Can")});
    auto *k = kart();
    QTRY_COMPARE_WITH_TIMEOUT(k->vardiyalar().size(), 1u, 10000);
    QCOMPARE(k->sayi(), 1);
    k->acikAyarla(true);
    QCOMPARE(satirlar(k).size(), 1);
    // Eight characters are the length of "bu cihaz"; this shift has no start, and what follows the
    // device is left open.
    QCOMPARE(satirlar(k)[0].ikinci.left(8), QStringLiteral("bu cihaz"));
  }

  void baskaCihazinMesaisi() {
    // The code before the colon is for the program: the card shows "Yetki yok" alone.
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "vardiya_muduru_bitir",
                                   "hata": {"message": "YETKI_YOK: Yetki yok"}})"));
    auto *k = kart();
    QTRY_COMPARE_WITH_TIMEOUT(k->vardiyalar().size(), 2u, 10000);
    k->acikAyarla(true);
    k->findChildren<QWidget *>(QStringLiteral("vardiyaSatiri"))
        .first()
        ->findChild<QPushButton *>(QStringLiteral("mesaiBitir"))
        ->click();
    QTRY_VERIFY_WITH_TIMEOUT(!k->hata().isEmpty(), 10000);
    QCOMPARE(k->hata(), QStringLiteral("Yetki yok"));
    const Json g = ortam.cagrilar(QStringLiteral("vardiya_muduru_bitir")).front()["govde"];
    QCOMPARE(yazi(g), yazi(j(R"({"f": "F1", "id": 1})")));
    // A shift of another device ends by its id; the call that closes this device's own opening
    // must not go out with it.
    QVERIFY(ortam.cagrilar(QStringLiteral("kod_kapisi_kapat")).empty());
    auto *h = k->findChild<QLabel *>(QStringLiteral("vardiyaHatasi"));
    QVERIFY(h && h->isVisible());
  }

  void kodsuzTalepler() {
    pencere = std::make_unique<QWidget>();
    auto *k = new KodsuzErisimTalepleri(pencere.get());
    pencere->resize(600, 300);
    pencere->show();
    // The card hides itself while it has no request, even in a window that is shown; nothing has
    // been read yet here.
    QVERIFY(!k->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(k->talepler().size(), 1u, 10000);
    QVERIFY(k->isVisible());
    k->findChild<QPushButton *>(QStringLiteral("uzaktanAc"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!ortam.cagrilar(QStringLiteral("kodsuz_erisim_karar")).empty(), 10000);
    QCOMPARE(yazi(ortam.cagrilar(QStringLiteral("kodsuz_erisim_karar")).front()["govde"]),
             yazi(j(R"({"id": 9, "ac": true})")));
    // The decision's answer is not a list: the card empties and shows nothing.
    QTRY_VERIFY_WITH_TIMEOUT(k->talepler().empty(), 10000);
    QVERIFY(!k->isVisible());
  }
};

QTEST_MAIN(TstMudurMesaileri)
#include "tst_mudur_mesaileri.moc"
