// The register against the stand-in, as a cashier uses it: products load,
// a scanner types a code, the serial scale (a pseudo-terminal) weighs, the
// phone and coupon go into the loyalty strip, and "Nakit" sells: the recorded
// sale, the receipt bytes and the drawer pulse reach a private CUPS queue
// whose device is a loopback socket. Also the queued sale, a refused card,
// codes nobody carries, scale labels and the printer key's colours.
#include <pty.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTcpSocket>
#include <QTest>

#include "ortak/kasa/kasa_ekrani.h"
#include "ortak/kasa/kasa_ekrani_izgara.h"
#include "ortak/kasa/kasa_tuslari.h"
#include "ortak/kasa/kasa_ust_dugmeleri.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "servis/fis.h"
#include "servis/terazi_seri.h"
#include "servis/yazici.h"
#include "tst_yazici_cupsd.h"
#include "veri/cevrimdisi_kuyruk.h"
#include "veri/cihaz_yetkisi.h"

using namespace destek;

namespace {

const char *kPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAD0lEQVR4nGNg+M+AQMRxAJ6jD/Flt2QIAAAAAElFTkSuQmCC";

Json kasaEkraniSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "kasa@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "rpc": {
      "kasa_urunleri": {"cevap": [
        {"id": 1, "ad": "Süt 1 L", "fiyat": 20, "barkod": "8690000000012", "kategori": "Gıda", "stok": 12, "bugun": 3},
        {"id": 2, "ad": "Domates", "fiyat": 25, "barkod": "2800123", "kategori": "Sebze", "raf": "3|B Blok"},
        {"id": 3, "ad": "Ekmek", "fiyat": 10, "kategori": "Gıda", "gorsel": "m1/ekmek.png"},
        {"id": 4, "ad": "Kırık resim", "fiyat": 5, "kategori": "Gıda", "gorsel": "m1/yok.png"}]},
      "kasa_urun_ara": [
        {"arguman": {"metin": "12345678"}, "cevap": [{"id": 9, "ad": "Uzak ürün", "fiyat": 7, "barkod": "12345678"}]},
        {"cevap": []}],
      "kasa_satisi_tekil": {"cevap": {"id": 501, "zaman": 1741154820000, "ekUcret": 0, "indirim": 5, "toplam": 46.25,
        "kalemler": [{"ad": "Süt 1 L", "adet": 1, "fiyat": 20}, {"ad": "Domates", "adet": 1.25, "fiyat": 25}]}},
      "kasa_satisi_iptal": {"bos": true},
      "musteri_sadakati": {"cevap": {"ad": "Ayşe", "tur": "puan", "puan": 40, "puanYuzde": 5}},
      "indirim_onizle": {"cevap": {"indirim": 5}}
    }
  })");
  s["nesneler"] = Json::array(
      {{{"kova", "urun-gorselleri"}, {"yol", "m1/ekmek.png"}, {"tur", "image/png"}, {"taban64", kPng}}});
  return s;
}

// A serial line whose far end the test writes as the scale.
class Pty {
 public:
  Pty() {
    char ad[256] = {};
    if (openpty(&usta_, &kole_, ad, nullptr, nullptr) == 0) yol_ = QString::fromLocal8Bit(ad);
  }
  ~Pty() {
    if (usta_ >= 0) ::close(usta_);
    if (kole_ >= 0) ::close(kole_);
  }
  QString yol() const { return yol_; }
  bool yaz(const QByteArray &b) { return ::write(usta_, b.constData(), size_t(b.size())) == b.size(); }

 private:
  int usta_ = -1, kole_ = -1;
  QString yol_;
};

}  // namespace

class TstKasaEkrani : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  OzelCups cups_;
  bool cupsVar_ = false;
  SoketYazici alici_;
  std::unique_ptr<KasaEkrani> ekran_;
  double saat_ = 1000;
  double adim_ = 200;  // ms between keys: a person types

  KasaEkrani *ac() {
    ekran_ = std::make_unique<KasaEkrani>(QStringLiteral("M1"), QStringLiteral("Demo Market"), [] {});
    ekran_->saatAyarla([this] { return saat_ += adim_; });
    ekran_->resize(1100, 800);
    ekran_->show();
    QApplication::setActiveWindow(ekran_.get());
    if (!QTest::qWaitForWindowActive(ekran_.get())) qWarning("window not active");
    if (!bekleKosul([this] { return ekran_->urunler_.has_value(); })) qWarning("products not loaded");
    return ekran_.get();
  }
  // Keys as the keyboard delivers them: to the focused control, else the window.
  void tuslar(const QString &m, double aralik) {
    adim_ = aralik;
    for (QChar c : m) {
      QWidget *hedef = QApplication::focusWidget() ? QApplication::focusWidget() : ekran_.get();
      QTest::keyClick(hedef, c.toLatin1());
    }
  }
  void enter() {
    QWidget *hedef = QApplication::focusWidget() ? QApplication::focusWidget() : ekran_.get();
    QTest::keyClick(hedef, Qt::Key_Return);
  }
  // The key on screen (a redrawn pane leaves its old keys until the next loop).
  KasaTusu *tus(const QString &ad) {
    for (KasaTusu *t : ekran_->findChildren<KasaTusu *>(ad))
      if (t->isVisibleTo(ekran_.get())) return t;
    return nullptr;
  }
  void bas(const QString &ad) {
    KasaTusu *t = tus(ad);
    QVERIFY2(t, qPrintable(ad));
    QVERIFY2(t->etkin(), qPrintable(ad));
    t->click();
  }
  const kasa_ekrani::Urun &urun(qint64 id) {
    for (const auto &u : *ekran_->urunler_)
      if (u.id == id) return u;
    qFatal("no product");
  }
  // The grid's picture reads are over, so a cut connection meets the sale.
  void resimlerGeldi() {
    ekran_->izgara_->viewport()->repaint();
    auto *m = ekran_->izgara_->modeli();
    QTRY_VERIFY(m->resim(QStringLiteral("m1/ekmek.png")) && m->resimBozuk(QStringLiteral("m1/yok.png")));
  }
  QString mesaj() const { return ekran_->mesaj_ ? ekran_->mesaj_->metin : QString(); }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(kasaEkraniSenaryosu(), QStringLiteral("kasa@t.test"));
    if (OzelCups::kurulu()) {
      QVERIFY(cups_.baslat());
      QVERIFY(alici_.dinle());
      const QString aygit = alici_.aygit();
      QVERIFY(OzelCups::komut("lpadmin", {"-p", "TM-T20", "-E", "-v", aygit, "-m", "raw"}));
      QVERIFY(OzelCups::komut("lpadmin", {"-d", "TM-T20"}));
      cupsVar_ = true;
    }
    Tercihler::ortak().yaz(QStringLiteral("fisYolu"), "escpos");
    KasaUstDugmeleri::sureleriAyarla(100, 1600);
  }
  void init() {
    ortam_.hazirla();
    cihaz_yetkisi::cihazYetkisi().ayarla(j(R"({"ana": true})"));
    Tercihler::ortak().yaz(QStringLiteral("fisOtomatik"), false);
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), false);
    alici_.gelen.clear();
    saat_ = 1000;
  }
  void cleanup() {
    ekran_.reset();
    kasa_ekrani::kapiListesi() = &terazi_seri::seriKapilar;
    ortam_.bitir();
  }
  void cleanupTestCase() { cups_.durdur(); }

  // The whole sale of a new cashier: scan, weigh and tap, phone and coupon,
  // "Nakit"; the sale as sent, the receipt and the drawer pulse.
  void nakitSatis() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    Tercihler::ortak().yaz(QStringLiteral("fisOtomatik"), true);
    Tercihler::ortak().yaz(QStringLiteral("fisCekmece"), true);
    Pty pty;
    QVERIFY(!pty.yol().isEmpty());
    kasa_ekrani::kapiListesi() = [&pty] { return QStringList{pty.yol()}; };
    KasaEkrani *e = ac();

    // The search field has the focus: the scanned code leaves it again and
    // Enter does not reach it.
    e->arama_->setFocus();
    QTRY_VERIFY(e->arama_->hasFocus());
    e->arama_->setText(QStringLiteral("sü"));
    tuslar(QStringLiteral("8690000000012"), 10);
    enter();
    QTRY_COMPARE(e->sepet_.satirlar.size(), 1);
    QCOMPARE(e->sepet_.satirlar[0].ad, QStringLiteral("Süt 1 L"));
    QCOMPARE(e->arama_->text(), QStringLiteral("sü"));
    QVERIFY(e->sepet_.pad.isEmpty());
    e->arama_->clear();
    e->arama_->clearFocus();

    // One port and nothing stored: it connects without asking.
    Tercihler::ortak().sil(QStringLiteral("teraziKapisi"));
    bas(QStringLiteral("buyut"));
    bas(QStringLiteral("terazi"));
    QTRY_VERIFY(bool(e->tartiDurdur_));
    QCOMPARE(Tercihler::ortak().metin(QStringLiteral("teraziKapisi")), pty.yol());
    QVERIFY(pty.yaz("ST,GS,   1.250kg\r\n"));
    QTRY_COMPARE(e->tartiKg_.value_or(0), 1.25);
    QTRY_COMPARE(tus(QStringLiteral("terazi"))->text(), QStringLiteral("⚖ 1,250 kg"));
    bas(QStringLiteral("terazi"));
    QCOMPARE(e->sepet_.pad, QStringLiteral("1,25"));
    kasa_ekrani::Hucre h;
    h.urun = &urun(2);
    e->hucreyeDokun(h);
    QCOMPARE(e->sepet_.satirlar.size(), 2);
    QCOMPARE(e->sepet_.satirlar[1].adet, 1.25);

    // Phone and coupon typed by hand into the loyalty strip.
    QVERIFY(e->sadakat_);
    e->sadakat_->tel_->setFocus();
    QTRY_VERIFY(e->sadakat_->tel_->hasFocus());
    tuslar(QStringLiteral("0532 123 45 67"), 200);
    QCOMPARE(e->telefon_, QStringLiteral("0532 123 45 67"));
    QVERIFY(e->sepet_.pad.isEmpty());  // digits in a field stay out of the pad
    e->sadakat_->kupon_->setFocus();
    QTRY_VERIFY(e->sadakat_->kupon_->hasFocus());
    tuslar(QStringLiteral("ind 10"), 200);
    QCOMPARE(e->secim_.kupon(), QStringLiteral("İND10"));
    QTRY_COMPARE(e->sepet_.indirim, 5.0);  // previewed by the backend
    QTRY_VERIFY(e->sadakat_->musteri_.has_value());
    QCOMPARE(ortam_.cagrilar("musteri_sadakati").size(), 1u);
    e->sadakat_->kupon_->clearFocus();

    bas(QStringLiteral("odeme_Nakit"));
    QTRY_COMPARE(ortam_.cagrilar("kasa_satisi_tekil").size(), 1u);
    Json govde = ortam_.cagrilar("kasa_satisi_tekil")[0]["govde"];
    QVERIFY(govde["istemci_id"].is_string());
    govde.erase("istemci_id");
    QCOMPARE(yazi(govde),
             yazi(j(R"({"f": "M1", "kalemler": [{"urunId": 1, "adet": 1}, {"urunId": 2, "adet": 1.25}],
      "odeme": "Nakit", "ek_ucret": 0.0, "telefon": "0532 123 45 67", "kupon": "İND10"})")));
    QTRY_COMPARE(mesaj(), QStringLiteral("Satış #501 · 46,25 ₺ · Nakit · fiş yazıcıya gönderildi"));
    QVERIFY(e->sepet_.satirlar.isEmpty());
    QVERIFY(e->telefon_.isEmpty());
    QVERIFY(e->secim_ == kasa_sadakat::SadakatSecimi());
    QVERIFY(tus(QStringLiteral("sonIptal"))->etkin());

    // The receipt of the recorded sale, the discount as its own line, and
    // the pulse, as two jobs in either order.
    const Json fisHaritasi = j(R"({"id": 501, "zaman": 1741154820000, "kaynak": "Kasa",
      "kalemler": [{"ad": "Süt 1 L", "adet": 1, "fiyat": 20}, {"ad": "Domates", "adet": 1.25, "fiyat": 25},
                   {"ad": "İndirim", "adet": 1, "fiyat": -5.0}], "toplam": 46.25, "odeme": "Nakit"})");
    const QByteArray fis =
        ses_yazici::escpos(fis::fisSatirlari(fisHaritasi, QStringLiteral("Demo Market"), 80));
    const QByteArray darbe = QByteArray::fromHex("1B700019FA");
    QTRY_COMPARE_WITH_TIMEOUT(alici_.gelen.size(), fis.size() + darbe.size(), 30000);
    QVERIFY(alici_.gelen == fis + darbe || alici_.gelen == darbe + fis);

    // Cancelling the last sale.
    bas(QStringLiteral("sonIptal"));
    QTRY_COMPARE(mesaj(), QStringLiteral("Satış #501 iptal edildi; stok geri girdi."));
    QCOMPARE(ortam_.cagrilar("kasa_satisi_iptal")[0]["govde"]["id"], Json(501));
    QVERIFY(!e->sonSatis_);
  }

  // Without a connection the sale is queued and treated as done: its receipt
  // carries the queue number; no last sale to cancel or invoice.
  void kuyrukluSatis() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    KasaEkrani *e = ac();
    resimlerGeldi();
    e->ekle(urun(3));
    ortam_.arka().aksaklik(j(R"({"kopar": true, "adet": 2})"));
    bas(QStringLiteral("odeme_Nakit"));
    QTRY_VERIFY2_WITH_TIMEOUT(mesaj().startsWith(QStringLiteral("İnternet yok: satış sıraya alındı (Ç-")),
                              qPrintable(mesaj()), 40000);
    const QString no = mesaj().mid(mesaj().indexOf(QLatin1Char('(')) + 1, 6);
    QVERIFY(mesaj().endsWith(QStringLiteral(") · 10,00 ₺ · Nakit; bağlantı gelince gönderilir")));
    QVERIFY(!e->sonSatis_);
    QVERIFY(!tus(QStringLiteral("sonIptal"))->etkin());
    for (auto *f : e->findChildren<QPushButton *>(QStringLiteral("faturaKes")))
      if (f->isVisibleTo(e)) QVERIFY(!f->isEnabled());
    // Automatic receipts are off and the drawer setting too: nothing printed.
    QVERIFY(alici_.gelen.isEmpty());
    for (const Json &k : cevrimdisi_kuyruk::kayitlar())
      bekle(cevrimdisi_kuyruk::hataliKaydiSil(json::metin(k["id"])));
    QVERIFY(no.startsWith(QStringLiteral("Ç-")));
  }

  void kuyrukluFis() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    Tercihler::ortak().yaz(QStringLiteral("fisOtomatik"), true);
    KasaEkrani *e = ac();
    e->sayiTusu(QStringLiteral("5"));
    e->sayiTusu(QStringLiteral("TL"));
    resimlerGeldi();
    ortam_.arka().aksaklik(j(R"({"kopar": true, "adet": 2})"));
    bas(QStringLiteral("odeme_Kart"));
    QTRY_VERIFY_WITH_TIMEOUT(mesaj().startsWith(QStringLiteral("İnternet yok")), 40000);
    const QString no = mesaj().mid(mesaj().indexOf(QLatin1Char('(')) + 1, 6);
    // The extra charge alone is a sale; its receipt shows 1 x Ek ücret.
    QTRY_VERIFY_WITH_TIMEOUT(alici_.gelen.contains("\x1D\x56\x42"), 30000);
    QByteArray numara = "No \x80-" + no.mid(2).toLatin1();
    QVERIFY2(alici_.gelen.contains(numara), alici_.gelen.toHex(' ').constData());
    QVERIFY(
        alici_.gelen.contains("1 x Ek \x81"
                              "cret"));
    QVERIFY(!alici_.gelen.contains(QByteArray::fromHex("1B70")));  // "Kart" opens no drawer
    for (const Json &k : cevrimdisi_kuyruk::kayitlar())
      bekle(cevrimdisi_kuyruk::hataliKaydiSil(json::metin(k["id"])));
  }

  // "POS / fiş" refused: nothing is sent, the cart stays.
  void posReddi() {
    KasaEkrani *e = ac();
    e->ekle(urun(1));
    bas(QStringLiteral("odeme_POS / fiş"));
    QDialog *d = nullptr;
    QTRY_VERIFY((d = qApp->findChild<QDialog *>(QStringLiteral("posOnayi"))) ||
                (d = e->window()->findChild<QDialog *>(QStringLiteral("posOnayi"))));
    QTRY_VERIFY(d->isVisible());
    QVERIFY(e->odeniyor_);
    QVERIFY(!tus(QStringLiteral("odeme_Nakit"))->etkin());  // no second payment meanwhile
    const auto tuslar = d->findChildren<KasaTusu *>();
    KasaTusu *ret = nullptr;
    for (KasaTusu *t : tuslar)
      if (t->text() == QStringLiteral("Reddedildi / vazgeç")) ret = t;
    QVERIFY(ret);
    ret->click();
    QTRY_COMPARE(mesaj(), QStringLiteral("Kart onaylanmadı; satış kaydedilmedi."));
    QVERIFY(e->mesaj_->hata);
    QCOMPARE(e->sepet_.satirlar.size(), 1);
    QVERIFY(!e->odeniyor_);
    QCOMPARE(ortam_.cagrilar("kasa_satisi_tekil").size(), 0u);
  }

  // Codes: the pad's "Barkod" asks the server; a code nobody has says so;
  // a price-free weight label finds the short scale code.
  void barkodlar() {
    KasaEkrani *e = ac();
    for (const char *t : {"1", "2", "3", "4", "5", "6", "7", "8"}) e->sayiTusu(QString::fromLatin1(t));
    e->sayiTusu(QStringLiteral("Barkod"));
    QTRY_COMPARE(e->sepet_.satirlar.size(), 1);
    QCOMPARE(e->sepet_.satirlar[0].urunId, 9);
    QCOMPARE(ortam_.cagrilar("kasa_urun_ara")[0]["govde"]["metin"], Json("12345678"));
    // Typed by hand, then Enter: the pad text is looked up.
    tuslar(QStringLiteral("8690000000098"), 200);
    QCOMPARE(e->sepet_.pad, QStringLiteral("8690000000098"));
    enter();
    QTRY_COMPARE(mesaj(), QStringLiteral("\"8690000000098\" barkodlu ürün bulunamadı."));
    QVERIFY(e->sepet_.pad.isEmpty());
    // A weight label of 1.250 kg for item 00123 (barcode 2800123).
    tuslar(QStringLiteral("2800123012502"), 10);
    QTRY_COMPARE(e->sepet_.satirlar.size(), 2);
    QCOMPARE(e->sepet_.satirlar[1].urunId, 2);
    QCOMPARE(e->sepet_.satirlar[1].adet, 1.25);
    // The search field submitted with a 13-digit code.
    e->arama_->setText(QStringLiteral("8690000000012"));
    e->aramaGonderildi();
    QCOMPARE(e->sepet_.satirlar.size(), 3);
    QVERIFY(e->arama_->text().isEmpty());
  }

  // A code whose look-up fails is not left unanswered: the strip says which
  // code could not be looked up and why, as an error, and the cart is as it
  // was.
  void aramaHatasi_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("serit");
    QTest::newRow("barkod") << "8690000000098"
                            << "Barkod aranamadı: 8690000000098 — Ürün araması kapalı";
    QTest::newRow("terazi etiketi") << "2800999012507"
                                    << "Terazi kodu aranamadı: 00999 — Ürün araması kapalı";
  }
  void aramaHatasi() {
    QFETCH(QString, kod);
    QFETCH(QString, serit);
    KasaEkrani *e = ac();
    QVERIFY(e->urunler_);
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "kasa_urun_ara", "hata": {"message": "KASA: Ürün araması kapalı"}})"));
    tuslar(kod, 10);
    if (!e->sepet_.pad.isEmpty()) enter();
    QTRY_COMPARE(mesaj(), serit);
    QVERIFY(e->mesaj_->hata);
    QCOMPARE(e->sepet_.satirlar.size(), 0);
    QVERIFY(!ortam_.cagrilar("kasa_urun_ara").empty());
  }

  // A failed read of the products is said on the grid as well as in the
  // message strip: the grid no longer reads "Yükleniyor…" for good.
  void urunOkumaHatasi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "kasa_urunleri", "hata": {"message": "KASA: Ürünler okunamadı"}})"));
    ekran_ = std::make_unique<KasaEkrani>(QStringLiteral("M1"), QStringLiteral("Demo Market"), [] {});
    ekran_->show();
    KasaEkrani *e = ekran_.get();
    QCOMPARE(e->urunDurumu_->metin(), QStringLiteral("Yükleniyor…"));
    QTRY_COMPARE(e->urunDurumu_->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(e->urunDurumu_->metin(), QStringLiteral("Ürünler okunamadı"));
    QVERIFY(e->urunDurumu_->isVisible());
    QVERIFY(e->mesaj_ && e->mesaj_->hata);
    QCOMPARE(e->mesaj_->metin, QStringLiteral("Ürünler okunamadı"));
    QVERIFY(!e->urunler_);
  }

  // A picture comes from storage; a broken one leaves the emoji.
  void resimler() {
    KasaEkrani *e = ac();
    e->izgara_->viewport()->repaint();
    auto *m = e->izgara_->modeli();
    QTRY_VERIFY(m->resim(QStringLiteral("m1/ekmek.png")) != nullptr);
    QTRY_VERIFY(m->resimBozuk(QStringLiteral("m1/yok.png")));
    QCOMPARE(m->urunSayisi(), 4);
    // Two groups: the "Gruplar" key leads the grid.
    QCOMPARE(m->hucre(0)->tur, kasa_ekrani::Hucre::Tur::Gruplar);
  }

  // The printer key: red while the queue is stopped, green after a print.
  void yaziciTusu() {
    if (!cupsVar_) QSKIP("cupsd is not installed");
    KasaEkrani *e = ac();
    KasaUstDugmeleri *u = e->ustDugmeler_;
    QTRY_COMPARE(u->yazici_->toolTip(), QStringLiteral("Fiş yazıcısı: TM-T20"));
    QVERIFY(OzelCups::komut("cupsdisable", {"TM-T20"}));
    QTRY_VERIFY_WITH_TIMEOUT(u->alarm(), 30000);
    QCOMPARE(u->yazici_->toolTip(), QStringLiteral("Yazıcı yok / hazır değil"));
    QVERIFY(OzelCups::komut("cupsenable", {"TM-T20"}));
    QTRY_VERIFY_WITH_TIMEOUT(!u->alarm(), 30000);
    fis::fisYazdir(j(R"({"id": 1, "toplam": 1})"), QStringLiteral("Deneme"));
    QTRY_VERIFY_WITH_TIMEOUT(u->parlama_, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!u->parlama_, 30000);
  }
};

QTEST_MAIN(TstKasaEkrani)
#include "tst_kasa_ekrani.moc"
