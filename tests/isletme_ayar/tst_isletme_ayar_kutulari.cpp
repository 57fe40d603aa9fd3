// The business's own settings boxes against the stand-in: the usage fee, the
// package checklist and its links, the attendance alerts whose mark follows
// the answer, the problem report with its one version look-up per run, and
// the interface keys: made, copied, closed and revoked as an owner does,
// the sixth refused, and the new key in no log line, no preference and no
// widget once it is closed.
#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QtTest>

#include "diyalog.h"
#include "isletme_ayar/isletme_ayar_api.h"
#include "isletme_ayar/isletme_ayar_bildirimler.h"
#include "isletme_ayar/isletme_ayar_isletme.h"
#include "isletme_ayar/isletme_ayar_rehber.h"
#include "isletme_ayar/isletme_ayar_sorun.h"
#include "ortak/ayar_parcalari/isletme_ayar_alan.h"
#include "ortak/ogeler/ayar_capasi.h"
#include "ortak/ogeler/okuma_durumu.h"
#include "oturumlu_ortam.h"
#include "tikla.h"
#include "veri/havuz.h"
#include "yol_sunucusu.h"
#include "zemvar/metin.h"

using destek::j;

namespace {

Json kutuSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-kutu", "email": "kutu@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "kullanim_bedelim": {"cevap": null},
      "paket_alim_durumu": {"cevap": {"gerekli": false}},
      "devam_bildirimi_durumu": {"cevap": null},
      "devam_bildirimi_ayarla": [
        {"arguman": {"secim": "gunde"}, "cevap": "gunde"},
        {"arguman": {"secim": "kapali"}, "cevap": "kapali"},
        {"cevap": "saatte"}
      ],
      "uygulama_surumu": {"cevap": {"surumAdi": "3.4.1"}},
      "sorun_bildir": {"bos": true},
      "firma_api_anahtarlari": {"cevap": null},
      "isletme_profilim": {"cevap": {"profil": "restoran", "kurye": true}},
      "ozellik_onerilerim": {"cevap": [{"id": 5, "metin": "Stok için sesli uyarı", "durum": "yapildi",
                                        "zaman": 0, "yanit": "Eklendi"}]},
      "ozellik_oner": {"bos": true},
      "ozellik_onerisini_geri_al": {"bos": true},
      "ogretici_durumum": {"cevap": []},
      "ogretici_isaretle": {"bos": true},
      "ortak_havuzlarim": {"cevap": {"calismaAlani": [{"lat": 41.0, "lng": 29.0}, {"lat": 41.01, "lng": 29.0},
                                                     {"lat": "41.02", "lng": 29.01}, {"lat": 41.0, "lng": 29.02}]}},
      "firma_calisma_alani_kaydet": {"bos": true}
    },
    "agac": {"firmalar": {"ANA": {"merkez": {"lat": 41.0, "lng": 29.0}}}}
  })");
}

// A guide of three topics for a restaurant: one for every kind, one for
// restaurants and markets, one for markets alone.
QByteArray rehberMetni() {
  return QStringLiteral(
             "Velnora rehberi\r\n"
             "# Başlarken\r\n"
             "Panel soldaki menüden açılır.\r\n"
             "+ İade kasadan yapılır\r\n"
             "# Masalar\r\n"
             "@restoran, market\r\n"
             "? Masaya QR ile ödeme\r\n"
             "# Raf etiketleri\r\n"
             "@market\r\n"
             "! IADE edilen ürün rafa döner\r\n")
      .toUtf8();
}

// The guide's lines with this mark set.
int rehberIsaretli(const UygulamaRehberiKutusu &k, int rol) {
  const RehberModeli *m = k.konuModeli();
  int n = 0;
  for (int r = 0; r < m->rowCount(); ++r) n += m->index(r).data(rol).toBool() ? 1 : 0;
  return n;
}

// The guide's line of this title or row text.
QModelIndex rehberSatiri(const UygulamaRehberiKutusu &k, const QString &metin) {
  const RehberModeli *m = k.konuModeli();
  for (int r = 0; r < m->rowCount(); ++r)
    if (m->index(r).data(Qt::DisplayRole).toString() == metin) return m->index(r);
  return {};
}

// A press on a line of the guide, on its "Bunu istiyorum" with `dugme`;
// false when there is no such place.
bool rehberTikla(const UygulamaRehberiKutusu &k, const QModelIndex &i, bool dugme = false) {
  RehberListesi *l = k.konuListesi();
  if (!i.isValid() || !l->isVisible()) return false;
  const QRect r = l->visualRect(i);
  const QRect hedef = dugme ? l->cizici()->dugmeAlani(r, i, l->font()) : r;
  if (hedef.isEmpty()) return false;
  QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, hedef.center());
  return true;
}

// The paint events a widget receives: how many, and the tallest.
struct BoyamaIzi : QObject {
  int sayi = 0;
  int enYuksek = 0;
  bool eventFilter(QObject *, QEvent *e) override {
    if (e->type() == QEvent::Paint) {
      ++sayi;
      enYuksek = qMax(enYuksek, static_cast<QPaintEvent *>(e)->region().boundingRect().height());
    }
    return false;
  }
};

QStringList gorunenYazilar(QWidget *w) {
  QStringList s;
  for (auto *l : w->findChildren<QLabel *>())
    if (l->isVisibleTo(w)) s << l->text();
  return s;
}

// Every line the program logs while a test runs.
QStringList &gunluk() {
  static QStringList l;
  return l;
}
QtMessageHandler oncekiYakalayici = nullptr;
void gunlukYakala(QtMsgType tur, const QMessageLogContext &baglam, const QString &metin) {
  gunluk() << metin;
  if (oncekiYakalayici) oncekiYakalayici(tur, baglam, metin);
}

// Whether any file under the data folder holds `metin`.
bool veriDizinindeVar(const QString &metin) {
  QDirIterator it(qEnvironmentVariable("VELNORA_VERI_DIZINI"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (f.open(QIODevice::ReadOnly) && f.readAll().contains(metin.toUtf8())) return true;
  }
  return false;
}

}  // namespace

class TstIsletmeAyarKutulari : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  YolSunucusu web_;

  void cevap(const char *ad, const QString &cevap) {
    Json c = Json::object();
    c["tur"] = "rpc";
    c["ad"] = ad;
    c["cevap"] = j(cevap.toUtf8().constData());
    ortam_.arka().cevapAyarla(c);
  }

 private Q_SLOTS:
  void initTestCase() {
    qputenv("VELNORA_WEB_ADRESI", web_.adres().toUtf8());
    isletme_ayar_rehber::zamanAsimiAyarla(5000);
    ortam_.kur(kutuSenaryosu(), QStringLiteral("kutu@t.test"));
    oncekiYakalayici = qInstallMessageHandler(gunlukYakala);
  }
  void cleanupTestCase() { qInstallMessageHandler(oncekiYakalayici); }
  void init() {
    ortam_.hazirla();
    gunluk().clear();
  }
  void cleanup() {
    ayarlar::ayarCapasi().ayarla(QString());
    ortam_.bitir();
  }

  void kullanimBedeli_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QStringList>("yazilar");
    QTest::newRow("kademesiz") << R"({"paket": 12, "bedel": 499})" << QStringList{};
    QTest::newRow("bos kademe") << R"({"kademeler": [], "paket": 12, "bedel": 499})" << QStringList{};
    QTest::newRow("harita degil") << R"([1, 2])" << QStringList{};
    QTest::newRow("ucretsiz donem")
        << R"({"kademeler": [{"ad":"Orta","ust":1500,"ucret":499}], "paket": 1234, "bedel": 499})"
        << QStringList{"Uygulama kullanım bedeli",
                       "Bu ay <b>1234</b> paket teslim edildi · bu kademe: <b>499 TL</b> / ay",
                       "Orta (günde ~50 pakete kadar): 499 TL. Şu an ücretsiz dönemdesiniz; ödeme başlayınca "
                       "bakiyenizden düşecek. Velnora İşletme paketlerden pay almaz."};
    QTest::newRow("tahsilat ve son")
        << R"({"kademeler": [{"ust":300,"ucret":0}], "paket": 3, "bedel": 0, "tahsilatAcik": true,
               "sonTahsilat": {"ay": "2026-02", "paket": 310, "tutar": 1500.5}})"
        << QStringList{
               "Uygulama kullanım bedeli", "Bu ay <b>3</b> paket teslim edildi · bu kademe: <b>0 TL</b> / ay",
               "(günde ~10 pakete kadar): 0 TL. Bedel her ayın 1'inde geçen ayın paket sayısına göre "
               "bakiyenizden düşer (Ayarlar › Bakiye ve ödemeler). Son: 2026-02 · 310 paket · 1.500,5 TL. "
               "Velnora İşletme paketlerden pay almaz."};
  }
  // Nothing but a record with tiers draws the box.
  void kullanimBedeli() {
    QFETCH(QString, kayit);
    QFETCH(QStringList, yazilar);
    cevap("kullanim_bedelim", kayit);
    KullanimBedelimKutusu k(QStringLiteral("F1"));
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(gorunenYazilar(&k), yazilar);
    QCOMPARE(k.isHidden(), yazilar.isEmpty());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("kullanim_bedelim"))[0]["govde"], j(R"({"f":"F1"})"));
  }

  void paketAlim_data() {
    QTest::addColumn<QString>("kayit");
    QTest::addColumn<QString>("isaretler");
    QTest::addColumn<QString>("ucuncu");
    QTest::newRow("gerekmez") << R"({"gerekli": false, "merkez": false})"
                              << ""
                              << "";
    QTest::newRow("tamam") << R"({"gerekli": true, "merkez": true, "onay": "onayli"})"
                           << ""
                           << "";
    QTest::newRow("inceleniyor") << R"({"gerekli": true, "merkez": true, "levha": true, "onay": "bekliyor"})"
                                 << "✓✓○"
                                 << "Levhanız inceleniyor; onaylanınca bildirim gelir.";
    QTest::newRow("notsuz ret") << R"({"gerekli": true, "onay": "red"})"
                                << "○○○"
                                << "Levhanız onaylanmadı: . Yeniden yükleyin.";
    QTest::newRow("bakilmadi") << R"({"gerekli": true, "levha": true})"
                               << "○✓○"
                               << "Levha yüklenince kontrol edip onaylıyoruz.";
  }
  void paketAlim() {
    QFETCH(QString, kayit);
    QFETCH(QString, isaretler);
    QFETCH(QString, ucuncu);
    cevap("paket_alim_durumu", kayit);
    PaketAlimDurumu p(QStringLiteral("F1"));
    QVERIFY(bekleYanitlar());
    QCoreApplication::processEvents();
    QCOMPARE(p.isHidden(), isaretler.isEmpty());
    QString bulunan;
    QStringList metinler;
    for (auto *l : p.findChildren<QLabel *>(QStringLiteral("isaret"))) bulunan += l->text();
    for (auto *l : p.findChildren<QLabel *>(QStringLiteral("metin"))) metinler << l->text();
    QCOMPARE(bulunan, isaretler);
    if (!ucuncu.isEmpty()) QCOMPARE(metinler.value(2), ucuncu);
  }

  // The readiness link leads to the area box: the anchor is set for the
  // settings page, which opens that box.
  void paketAlimBaglantisi() {
    cevap("paket_alim_durumu", R"({"gerekli": true})");
    PaketAlimDurumu p(QStringLiteral("F1"));
    QVERIFY(bekleYanitlar());
    QTRY_VERIFY(!p.isHidden());
    auto *ilk = p.findChildren<QLabel *>(QStringLiteral("metin")).value(0);
    QVERIFY(ilk && ilk->text().contains(QStringLiteral("href=\"calisma-alani\"")));
    Q_EMIT ilk->linkActivated(QStringLiteral("calisma-alani"));
    QCOMPARE(ayarlar::ayarCapasi().deger(), QStringLiteral("calisma-alani"));
  }

  // Never chosen reads as hourly; the same card sends nothing; another card
  // is marked only once its save answered; a refused save keeps the old mark.
  void devamBildirimi() {
    DevamBildirimiKutusu k(QStringLiteral("F1"));
    k.resize(600, 400);
    k.show();
    // Before the answer the cards take no input.
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("secim:gunde"))->isEnabled());
    QTRY_COMPARE(k.secim(), std::optional<QString>(QStringLiteral("saatte")));
    auto radyo = [&k](const char *kod) {
      return k.findChild<QWidget *>(QStringLiteral("secim:") + QLatin1String(kod))
          ->findChild<QRadioButton *>(QStringLiteral("radyo"));
    };
    QVERIFY(radyo("saatte")->isChecked());
    tikla(k.findChild<QWidget *>(QStringLiteral("secim:saatte")));
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("devam_bildirimi_ayarla")).size(), 0u);

    ortam_.arka().aksaklik(j(R"({"gecikme_ms": 400, "icerir": "devam_bildirimi_ayarla"})"));
    tikla(radyo("gunde"));
    QVERIFY(!radyo("gunde")->isChecked());
    QTRY_COMPARE(k.secim(), std::optional<QString>(QStringLiteral("gunde")));
    QVERIFY(radyo("gunde")->isChecked());
    QVERIFY(!radyo("saatte")->isChecked());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("devam_bildirimi_ayarla"))[0]["govde"],
             j(R"({"f":"F1","secim":"gunde"})"));

    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"devam_bildirimi_ayarla","adet":1,
      "hata":{"message":"DEVAM: Yetkiniz yok"}})"));
    tikla(k.findChild<QWidget *>(QStringLiteral("secim:kapali")));
    QTRY_COMPARE(k.hata(), QStringLiteral("Yetkiniz yok"));
    QCOMPARE(k.secim(), std::optional<QString>(QStringLiteral("gunde")));
    QVERIFY(radyo("gunde")->isChecked());
  }

  // A failed first read leaves the cards unusable under the error text.
  void devamBildirimiOkunamadi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void devamBildirimiOkunamadi() {
    ortam_.okumaHatasiKur("devam_bildirimi_durumu", 1);
    DevamBildirimiKutusu k(QStringLiteral("F1"));
    QTRY_VERIFY(!k.hata().isEmpty());
    QVERIFY(!k.secim());
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("hata")));
    QVERIFY(!k.findChild<QWidget *>(QStringLiteral("secim:kapali"))->isEnabled());
  }

  // Two boxes ask the version once; a blank description is not sent; the
  // record goes as written, trimmed, with the code only in "ekran".
  void sorunBildir() {
    isletme_ayar_sorun::_surumuUnut();
    SorunBildirKutusu a(QStringLiteral("F1"));
    SorunBildirKutusu b(QStringLiteral("F1"));
    QTRY_COMPARE(a.surum(), QStringLiteral("v3.4.1"));
    QTRY_COMPARE(b.surum(), QStringLiteral("v3.4.1"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("uygulama_surumu")).size(), 1u);
    QCOMPARE(ortam_.cagrilar(QStringLiteral("uygulama_surumu"))[0]["govde"],
             j(R"({"paket":"app.velnora.isletme"})"));
    // The version line names the system the program runs on; the report
    // still sends the device model the backend reads.
    QCOMPARE(a.findChild<QLabel *>(QStringLiteral("surum"))->text(),
             QStringLiteral("Sürüm v3.4.1 · ") + metin::sistemAdi());
#ifdef Q_OS_LINUX
    QCOMPARE(a.findChild<QLabel *>(QStringLiteral("surum"))->text(), QStringLiteral("Sürüm v3.4.1 · Linux"));
#endif
    a.surumuKopyala();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("v3.4.1"));

    a.resize(500, 400);
    a.show();
    QVERIFY(!a.aciklama()->isVisible());
    tikla(a.findChild<QPushButton *>(QStringLiteral("baslik")));
    QVERIFY(a.acik());
    a.aciklama()->setPlainText(QStringLiteral("   \n "));
    tikla(a.findChild<QPushButton *>(QStringLiteral("gonder")));
    QCOMPARE(a.durum(), QStringLiteral("Açıklama girin."));
    a.aciklama()->setPlainText(QStringLiteral("  Kasa ekranı donuyor \n"));
    tikla(a.findChild<QPushButton *>(QStringLiteral("gonder")));
    QCOMPARE(a.durum(), QStringLiteral("Gönderiliyor..."));
    QTRY_COMPARE(a.durum(), QStringLiteral("Bildiriminiz alındı."));
    QVERIFY(a.aciklama()->toPlainText().isEmpty());
    const Json c = ortam_.cagrilar(QStringLiteral("sorun_bildir"));
    QCOMPARE(c.size(), 1u);
    QCOMPARE(c[0]["govde"], j(R"({"kayit":{"ekran":"windows:F1","hataOzeti":"Kasa ekranı donuyor",
      "stackTrace":"","telefon":"kutu@t.test","rol":"patron","cihazModeli":"Windows"}})"));

    // A failed report keeps the description for another try.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"sorun_bildir","adet":1,"hata":{"message":"x"}})"));
    a.aciklama()->setPlainText(QStringLiteral("tekrar"));
    bekle(a._gonder());
    QCOMPARE(a.durum(), QStringLiteral("Bildirim gönderilemedi. Bağlantınızı kontrol edin."));
    QCOMPARE(a.aciklama()->toPlainText(), QStringLiteral("tekrar"));
  }

  // A failed look-up is not asked again in the run; the line keeps its frame.
  void sorunSurumuYok() {
    isletme_ayar_sorun::_surumuUnut();
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"uygulama_surumu","hata":{"message":"x"}})"));
    SorunBildirKutusu a(QStringLiteral("F1"));
    QVERIFY(bekleYanitlar());
    QTRY_COMPARE(isletme_ayar_sorun::_surumSorulma(), 1);
    SorunBildirKutusu b(QStringLiteral("F1"));
    QVERIFY(bekleYanitlar());
    QCoreApplication::processEvents();
    QCOMPARE(b.findChild<QLabel *>(QStringLiteral("surum"))->text(),
             QStringLiteral("Sürüm  · ") + metin::sistemAdi());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("uygulama_surumu")).size(), 1u);
  }

  // Make, copy, close and revoke a key as an owner does. The key is in no
  // log line, no file of the data folder and no widget after "Kapat".
  void apiAnahtariYolu() {
    const QString gizli = QStringLiteral("vpk_gizli_7Qe2ZxA91kLm");
    Json s = kutuSenaryosu();
    s["rpc"]["firma_api_anahtarlari"] = j(R"({"cevap": []})");
    s["rpc"]["firma_api_anahtari_olustur"] = j(R"({"cevap": "vpk_gizli_7Qe2ZxA91kLm", "sonra": {"cevaplar": [
      {"tur":"rpc","ad":"firma_api_anahtarlari","cevap":[
        {"id": 71, "ad": "Kasa", "ipucu": "kLm", "olusturma": 1772708850000, "sonKullanim": null, "aktif": true}]}]}})");
    s["rpc"]["firma_api_anahtari_iptal"] = j(R"({"bos": true, "sonra": {"cevaplar": [
      {"tur":"rpc","ad":"firma_api_anahtarlari","cevap":[
        {"id": 71, "ad": "Kasa", "ipucu": "kLm", "olusturma": 1772708850000, "aktif": false}]}]}})");
    ortam_.arka().senaryoYukle(s);

    ApiAnahtarlariKutusu k(QStringLiteral("F1"));
    k.resize(800, 500);
    k.show();
    QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("bos")));
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("adres"))->text(),
             ortam_.arka().adres() + QStringLiteral("/functions/v1/paket-api"));
    k.adAlani()->setText(QStringLiteral("  Kasa  "));
    tikla(k.findChild<QPushButton *>(QStringLiteral("olustur")));
    QTRY_VERIFY(k.yeniAnahtarVar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_api_anahtari_olustur"))[0]["govde"],
             j(R"({"firma":"F1","ad":"Kasa"})"));
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("anahtarTablosu")));
    QVERIFY(!k.mesgul());
    QVERIFY(k.adAlani()->text().isEmpty());
    // A redraw's labels show once their parent's layout has run.
    QTRY_VERIFY(gorunenYazilar(&k).contains(gizli));
    QVERIFY(gorunenYazilar(&k).contains(QStringLiteral("vpk_…kLm")));
    QVERIFY(gorunenYazilar(&k).contains(QStringLiteral("—")));  // never used

    QGuiApplication::clipboard()->clear();
    tikla(k.findChild<QPushButton *>(QStringLiteral("kopyala")));
    QCOMPARE(QGuiApplication::clipboard()->text(), gizli);
    QCOMPARE(k.findChild<QPushButton *>(QStringLiteral("kopyala"))->text(), QStringLiteral("Kopyalandı ✓"));
    QGuiApplication::clipboard()->clear();

    tikla(k.findChild<QPushButton *>(QStringLiteral("kapat")));
    QVERIFY(!k.yeniAnahtarVar());
    QCoreApplication::processEvents();
    for (auto *l : k.findChildren<QLabel *>()) QVERIFY(!l->text().contains(QStringLiteral("gizli_7Qe")));
    for (auto *e : k.findChildren<QLineEdit *>()) QVERIFY(!e->text().contains(QStringLiteral("gizli_7Qe")));

    // Declined, nothing is sent; confirmed, the key is revoked and greyed.
    {
      const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
        QVERIFY(
            qobject_cast<QLabel *>(d->findChild<QLabel *>())->text().startsWith(QStringLiteral("\"Kasa\"")));
        d->findChild<QPushButton *>(QStringLiteral("vazgec"))->click();
      });
      tikla(k.findChild<QPushButton *>(QStringLiteral("iptal")));
      QTRY_VERIFY(soru->yapildi());
    }
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_api_anahtari_iptal")).size(), 0u);
    {
      const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *d) {
        d->findChild<QPushButton *>(QStringLiteral("evet"))->click();
      });
      tikla(k.findChild<QPushButton *>(QStringLiteral("iptal")));
      QTRY_VERIFY(k.findChild<QLabel *>(QStringLiteral("iptalEdildi")));
    }
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_api_anahtari_iptal"))[0]["govde"],
             j(R"({"firma":"F1","anahtar_id":71})"));
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("iptal")));

    for (const QString &satir : gunluk())
      QVERIFY2(!satir.contains(QStringLiteral("gizli_7Qe")), qPrintable(satir));
    QVERIFY(!veriDizinindeVar(QStringLiteral("gizli_7Qe")));
  }

  // Five active keys block a sixth, by the button and by Enter; revoked
  // keys do not count. A key without hint or times shows dashes.
  void besEtkinAnahtar() {
    QString liste = QStringLiteral("[");
    for (int i = 0; i < 5; ++i)
      liste += QStringLiteral(R"({"id":%1,"ad":"K%1","ipucu":"a%1","aktif":true},)").arg(i);
    liste += QStringLiteral(R"({"id":9,"ad":"Eski","ipucu":"","aktif":false}])");
    cevap("firma_api_anahtarlari", liste);
    ApiAnahtarlariKutusu k(QStringLiteral("F1"));
    k.resize(800, 500);
    k.show();
    QTRY_VERIFY(k.findChild<QWidget *>(QStringLiteral("anahtarTablosu")));
    QCOMPARE(k.etkinSayisi(), 5);
    QVERIFY(!k.findChild<QPushButton *>(QStringLiteral("olustur"))->isEnabled());
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("sinir"))->text(),
             QStringLiteral("En çok 5 etkin anahtar olabilir."));
    k.adAlani()->setText(QStringLiteral("Altıncı"));
    QTest::keyClick(k.adAlani(), Qt::Key_Return);
    QVERIFY(bekleYanitlar());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_api_anahtari_olustur")).size(), 0u);
    QCOMPARE(k.findChildren<QPushButton *>(QStringLiteral("iptal")).size(), 5);
    QCOMPARE(k.findChildren<QLabel *>(QStringLiteral("iptalEdildi")).size(), 1);
  }

  // A failed list read shows its text in place of "Yükleniyor…" and leaves
  // making a key possible.
  void anahtarListesiOkunamadi() {
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"firma_api_anahtarlari","hata":{"message":"ANAHTAR: Okunamadı"}})"));
    ApiAnahtarlariKutusu k(QStringLiteral("F1"));
    const auto okuma = [&k] { return k.findChild<OkumaDurumu *>(QStringLiteral("anahtarOkuma")); };
    QVERIFY(bekleKosul([&] { return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata; }));
    QCOMPARE(okuma()->metin(), QStringLiteral("Okunamadı"));
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("hata")));
    QVERIFY(k.findChild<QPushButton *>(QStringLiteral("olustur"))->isEnabled());
  }

  // A failed first read of the keys (a server error, a dropped connection)
  // offers "Yeniden dene"; pressed once the backend answers again, it brings
  // the keys' table.
  void anahtarIlkOkumaHatasi_data() { OturumluOrtam::okumaHatasiSatirlari(); }
  void anahtarIlkOkumaHatasi() {
    ortam_.okumaHatasiKur("firma_api_anahtarlari", 5);
    ApiAnahtarlariKutusu k(QStringLiteral("F1"));
    k.resize(800, 500);
    k.show();
    const auto okuma = [&k] { return k.findChild<OkumaDurumu *>(QStringLiteral("anahtarOkuma")); };
    QVERIFY(bekleKosul([&] { return okuma() && okuma()->durum() == OkumaDurumu::Durum::Hata; }));
    QVERIFY(!okuma()->metin().isEmpty());
    QVERIFY(okuma()->metin() != QStringLiteral("Yükleniyor…"));
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    QVERIFY(!k.findChild<QLabel *>(QStringLiteral("bos")));
    QVERIFY(bekleYanitlar());

    ortam_.sifirla();
    cevap("firma_api_anahtarlari", QStringLiteral(R"([{"id":7,"ad":"Kasa","ipucu":"a7","aktif":true}])"));
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul([&] { return k.findChild<QWidget *>(QStringLiteral("anahtarTablosu")) != nullptr; }));
    QCOMPARE(k.etkinSayisi(), 1);
    QVERIFY(!okuma());
    QVERIFY(k.hata().isEmpty());
  }

  void rehberOkunamadi_data() {
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("govde");
    QTest::newRow("404") << 404 << QByteArray("yok");
    QTest::newRow("500") << 500 << QByteArray("sunucu hatası");
    QTest::newRow("bozuk utf8") << 200 << QByteArray("x\n# Ba\xff\xfe\n");
  }
  // Any failure of the guide shows its one text and no topic, never
  // "Yükleniyor…" for ever; "Yeniden dene" reads the guide again and brings
  // its topics once the site answers.
  void rehberOkunamadi() {
    QFETCH(int, durum);
    QFETCH(QByteArray, govde);
    web_.yanitla(QStringLiteral("/rehber/"), YolYaniti{durum, govde});
    UygulamaRehberiKutusu k(QStringLiteral("F1"));
    k.show();
    const QString metin = QStringLiteral("Rehber şu an yüklenemedi; biraz sonra tekrar deneyin.");
    QTRY_COMPARE(k.yuklemeHatasi(), metin);
    QVERIFY(!k.konular());
    const auto okuma = [&k] { return k.findChild<OkumaDurumu *>(QStringLiteral("rehberOkuma")); };
    QVERIFY(okuma());
    QCOMPARE(okuma()->durum(), OkumaDurumu::Durum::Hata);
    QCOMPARE(okuma()->metin(), metin);
    QVERIFY(!okuma()->yenidenDugmesi()->isHidden());
    QCOMPARE(k.konuModeli()->rowCount(), 0);
    QVERIFY(!k.konuListesi()->isVisibleTo(&k));
    QCOMPARE(web_.istekler(QStringLiteral("/rehber/")).last().basliklar.value("cache-control"),
             QByteArray("no-cache"));

    web_.yanitla(QStringLiteral("/rehber/"), YolYaniti{200, rehberMetni()});
    QVERIFY(tikla(okuma()->yenidenDugmesi()));
    QVERIFY(bekleKosul([&k] { return k.konular().has_value(); }));
    QVERIFY(k.yuklemeHatasi().isEmpty());
    QVERIFY(k.konuModeli()->rowCount() > 0);
    QVERIFY(!okuma());
  }

  // The kind filter, a search in capitals across kinds, a vote and its mark,
  // and the withdrawal of a suggestion, as a new user does them.
  void rehberYolu() {
    web_.yanitla(QStringLiteral("/rehber/"), YolYaniti{200, rehberMetni()});
    UygulamaRehberiKutusu k(QStringLiteral("F1"));
    k.resize(800, 900);
    k.show();
    QTRY_VERIFY(k.konular());
    QTRY_COMPARE(k.isletmeTuru(), QStringLiteral("restoran"));
    QVERIFY(bekleYanitlar());
    auto basliklar = [&k] {
      QStringList s;
      for (const auto &g : k.gosterilenler()) s << g.b->baslik;
      return s;
    };
    QCOMPARE(basliklar(), (QStringList{"Başlarken", "Masalar"}));
    QCOMPARE(rehberIsaretli(k, RehberModeli::BaskaTurRol), 0);
    QCOMPARE(k.findChild<QLabel *>(QStringLiteral("tur"))->text(),
             QStringLiteral("İşletme türünüz: Restoran / kafe"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("hepsi")));
    QCOMPARE(basliklar(), (QStringList{"Başlarken", "Masalar", "Raf etiketleri"}));
    QCOMPARE(rehberIsaretli(k, RehberModeli::BaskaTurRol), 1);
    QCOMPARE(rehberSatiri(k, QStringLiteral("Raf etiketleri")).data(RehberModeli::SiraRol), QVariant(3));
    tikla(k.findChild<QPushButton *>(QStringLiteral("benim")));

    // The search ignores the kind, opens what it finds and marks the rows.
    QTest::keyClicks(k.aramaAlani(), QStringLiteral("IADE"));
    const auto bulunan = k.gosterilenler();
    QCOMPARE(basliklar(), (QStringList{"Başlarken", "Raf etiketleri"}));
    QCOMPARE(bulunan[0].eslesen, QSet<int>{1});
    QCOMPARE(bulunan[1].eslesen, QSet<int>{0});
    // Both topics open with every row; the two matches are marked.
    QCOMPARE(k.konuModeli()->rowCount(), 5);
    QCOMPARE(rehberIsaretli(k, RehberModeli::EslestiRol), 2);
    const QModelIndex uyari = rehberSatiri(k, QStringLiteral("IADE edilen ürün rafa döner"));
    QCOMPARE(uyari.data(RehberModeli::TurRol).toString(), QStringLiteral("uyari"));
    QVERIFY(uyari.data(RehberModeli::EslestiRol).toBool());
    QVERIFY(!rehberSatiri(k, QStringLiteral("Panel soldaki menüden açılır."))
                 .data(RehberModeli::EslestiRol)
                 .toBool());
    k.aramaAlani()->setText(QStringLiteral("yokyok"));
    QVERIFY(k.findChild<QLabel *>(QStringLiteral("bulunamadiMetni"))
                ->text()
                .startsWith(QStringLiteral("\"yokyok\"")));
    tikla(k.findChild<QPushButton *>(QStringLiteral("bizeOnerin")));
    QCOMPARE(k.oneriAlani()->toPlainText(), QStringLiteral("yokyok"));
    k.aramaAlani()->clear();

    // A vote for a row that is not there yet: the topic opens by its header.
    QCOMPARE(k.konuModeli()->rowCount(), 2);
    QVERIFY(rehberTikla(k, rehberSatiri(k, QStringLiteral("Masalar"))));
    QCOMPARE(k.konuModeli()->rowCount(), 3);
    const QModelIndex istek = rehberSatiri(k, QStringLiteral("Masaya QR ile ödeme"));
    QCOMPARE(istek.data(RehberModeli::OyRol).toString(), QString());
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"ozellik_oner","bos":true,"adet":1,"sonra":{"cevaplar":[
      {"tur":"rpc","ad":"ozellik_onerilerim","cevap":[{"id":9,"konu":"Masaya QR ile ödeme","metin":"",
       "durum":"yeni","zaman":1772708850000}]}]}})"));
    QVERIFY(rehberTikla(k, istek, true));
    QVERIFY(k.oneriliyor());
    QTRY_COMPARE(rehberSatiri(k, QStringLiteral("Masaya QR ile ödeme")).data(RehberModeli::OyRol).toString(),
                 QStringLiteral("İstediniz · Gönderildi"));
    QTRY_VERIFY(!k.oneriliyor());
    // Voted: the row shows its vote and no button.
    QVERIFY(!rehberTikla(k, rehberSatiri(k, QStringLiteral("Masaya QR ile ödeme")), true));
    // "ozellik_oner" alone: its name is also the start of "ozellik_onerilerim".
    Json oylar = Json::array();
    for (const Json &c : ortam_.cagrilar(QStringLiteral("ozellik_oner")))
      if (json::metin(c.value("yol", Json())).endsWith(QLatin1String("/rpc/ozellik_oner")))
        oylar.push_back(c);
    QCOMPARE(oylar.size(), 1u);
    QCOMPARE(oylar[0]["govde"], j(R"({"f":"F1","metin":"","konu":"Masaya QR ile ödeme","arama":null})"));
    QCOMPARE(k.oneriAlani()->toPlainText(), QStringLiteral("yokyok"));

    // Withdrawn, it is read again.
    ortam_.arka().cevapAyarla(j(R"({"tur":"rpc","ad":"ozellik_onerisini_geri_al","bos":true,"adet":1,
      "sonra":{"cevaplar":[{"tur":"rpc","ad":"ozellik_onerilerim","cevap":[]}]}})"));
    tikla(k.findChild<QPushButton *>(QStringLiteral("geriAl")));
    QTRY_VERIFY(k.oneriler().isEmpty());
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ozellik_onerisini_geri_al"))[0]["govde"],
             j(R"({"f":"F1","oneri":9})"));
    QTRY_COMPARE(rehberSatiri(k, QStringLiteral("Masaya QR ile ödeme")).data(RehberModeli::OyRol).toString(),
                 QString());
    QTRY_VERIFY(!k.oneriliyor());
    QVERIFY(bekleYanitlar());
    // The header closes the topic again.
    QVERIFY(rehberTikla(k, rehberSatiri(k, QStringLiteral("Masalar"))));
    QCOMPARE(k.konuModeli()->rowCount(), 2);
  }

  // In the page's scroll area a search repaints the guide's lines in view,
  // whether it keeps the shown lines and changes their marks or changes the
  // lines: neither the list nor anything holding it paints more than the
  // view's height (a shadow effect on the card, for one, renders the card
  // beyond the view).
  // A row box placed from its kept picture has the pixels of the rounded
  // rectangle drawn directly, at every position and size (twice: the second
  // time from the kept picture), with a border, a fill or both.
  void rehberKutusuAyniCizilir_data() {
    QTest::addColumn<QColor>("zemin");
    QTest::addColumn<QColor>("kenar");
    QTest::addColumn<int>("kalinlik");
    QTest::addColumn<QColor>("arka");
    QTest::newRow("dolgu ve ince kenar") << QColor(0xdcfce7) << QColor(0x22c55e) << 1 << QColor(Qt::white);
    QTest::newRow("arama kenari") << QColor(0xfef2f2) << QColor(0xfbbf24) << 2 << QColor(Qt::white);
    QTest::newRow("saydam kenar, koyu zemin")
        << QColor(0x1f2937) << QColor(255, 0, 0, 90) << 2 << QColor(0x111827);
    QTest::newRow("yalniz dolgu") << QColor(0xf3f4f6) << QColor() << 1 << QColor(Qt::white);
    QTest::newRow("yalniz kenar") << QColor() << QColor(0x93c5fd) << 1 << QColor(0xfafafa);
  }
  void rehberKutusuAyniCizilir() {
    QFETCH(QColor, zemin);
    QFETCH(QColor, kenar);
    QFETCH(int, kalinlik);
    QFETCH(QColor, arka);
    for (const QRect &kutu : {QRect(3, 5, 120, 40), QRect(10, 2, 17, 17), QRect(0, 0, 200, 23),
                              QRect(7, 9, 60, 90), QRect(4, 4, 9, 30)}) {
      QImage beklenen(220, 110, QImage::Format_ARGB32_Premultiplied);
      beklenen.fill(arka);
      {
        QPainter p(&beklenen);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(kenar.isValid() ? QPen(kenar, kalinlik) : Qt::NoPen);
        p.setBrush(zemin.isValid() ? QBrush(zemin) : Qt::NoBrush);
        const qreal b = kenar.isValid() ? kalinlik / 2.0 : 0;
        p.translate(5, 3);
        p.drawRoundedRect(QRectF(kutu).adjusted(b, b, -b, -b), 6, 6);
      }
      for (int kez = 0; kez < 2; ++kez) {
        QImage cizilen(beklenen.size(), beklenen.format());
        cizilen.fill(arka);
        {
          QPainter p(&cizilen);
          p.setRenderHint(QPainter::Antialiasing);
          p.translate(5, 3);
          isletme_ayar_rehber::_kutuCiz(&p, kutu, zemin, kenar, kalinlik, 6, arka);
        }
        QCOMPARE(cizilen, beklenen);
      }
    }
  }
  void rehberGorunenSatirlar() {
    QString m = QStringLiteral("Velnora rehberi\n");
    for (int t = 0; t < 4; ++t) {
      m += QStringLiteral("# Konu %1\n").arg(t);
      for (int r = 0; r < 40; ++r)
        m += QStringLiteral("+ Satır %1.%2: iade%3\n")
                 .arg(t)
                 .arg(r)
                 .arg(r % 2 ? QStringLiteral(" kasadan") : QString());
    }
    web_.yanitla(QStringLiteral("/rehber/"), YolYaniti{200, m.toUtf8()});
    QScrollArea alan;
    alan.setWidgetResizable(true);
    auto *k = new UygulamaRehberiKutusu(QStringLiteral("F1"));
    alan.setWidget(k);
    alan.resize(800, 600);
    alan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alan));
    QTRY_VERIFY(k->konular());
    QVERIFY(bekleYanitlar());
    k->ara(QStringLiteral("iade"));
    QCOMPARE(k->konuModeli()->rowCount(), 4 * 41);
    QCOMPARE(rehberIsaretli(*k, RehberModeli::EslestiRol), 4 * 40);
    QTRY_VERIFY(k->konuListesi()->height() > 5 * alan.viewport()->height());
    BoyamaIzi iz;
    k->konuListesi()->viewport()->installEventFilter(&iz);
    for (QWidget *w = k->konuListesi(); w && w != alan.viewport(); w = w->parentWidget())
      w->installEventFilter(&iz);
    // The same lines with half their marks gone, then one topic's lines.
    for (const QString &aranan : {QStringLiteral("iade kasa"), QStringLiteral("Konu 1")}) {
      iz.sayi = iz.enYuksek = 0;
      k->ara(aranan);
      QTRY_VERIFY(iz.sayi > 0);
      QVERIFY2(iz.enYuksek <= alan.viewport()->height(), qPrintable(QString::number(iz.enYuksek)));
    }
    QCOMPARE(k->konuModeli()->rowCount(), 41);
  }

  // A failed "ogretici_isaretle" is not announced as done.
  void tanitimlarYazilamadi() {
    web_.yanitla(QStringLiteral("/rehber/"), YolYaniti{200, rehberMetni()});
    ortam_.arka().cevapAyarla(
        j(R"({"tur":"rpc","ad":"ogretici_isaretle","adet":1,"hata":{"message":"OGRETICI: Kaydedilemedi"}})"));
    UygulamaRehberiKutusu k(QStringLiteral("F1"));
    bekle(k._tanitimlariGoster());
    QCOMPARE(k.ogreticiMesaji(), QStringLiteral("Kaydedilemedi"));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("ogretici_isaretle"))[0]["govde"],
             j(R"({"anahtar":"tanitim:%","isaret":false})"));
    bekle(k._tanitimlariGoster());
    QCOMPARE(k.ogreticiMesaji(), QStringLiteral("Bölüm tanıtımları yeniden gösterilecek."));
  }

  void koseler_data() {
    QTest::addColumn<Json>("deger");
    QTest::addColumn<int>("adet");
    QTest::newRow("metin enlem atlanir")
        << j(R"([{"lat":1,"lng":2},{"lat":1.5,"lng":2.5},{"lat":"3","lng":4}])") << 2;
    QTest::newRow("harita") << j(R"({"lat":1,"lng":2})") << -1;
    QTest::newRow("metin") << Json("x") << -1;
    QTest::newRow("yok") << Json() << -1;
    QTest::newRow("bos") << Json::array() << 0;
  }
  void koseler() {
    QFETCH(Json, deger);
    QFETCH(int, adet);
    const auto k = konum_siniri::koseler(deger);
    QCOMPARE(k ? int(k->size()) : -1, adet);
  }

  // The box reads its state; the area window draws by taps, undoes a corner,
  // saves and removes; Esc changes nothing.
  void calismaAlani() {
    CalismaAlaniKutusu k(QStringLiteral("F1"));
    QCOMPARE(k.konumYazisi(), QStringLiteral("…"));
    QTRY_COMPARE(k.alanYazisi().left(9), QStringLiteral("Çizildi ·"));
    QTRY_COMPARE(k.konumYazisi(), QStringLiteral("Konum belirlenmedi"));
    QCOMPARE(k.alan()->size(), 3u);

    CalismaAlaniPenceresi p(QStringLiteral("F1"), *k.alan());
    p.show();
    QTRY_VERIFY(p.iller());
    p.temizle();
    QVERIFY(!p.findChild<QPushButton *>(QStringLiteral("kaydet"))->isEnabled());
    p.koseEkle({41.0, 29.0});
    p.koseEkle({41.01, 29.0});
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("koseSayisi"))->text(), QStringLiteral("2 köşe"));
    p.koseEkle({41.01, 29.01});
    p.koseEkle({41.0, 29.01});
    p.geriAl();
    QVERIFY(
        p.findChild<QLabel *>(QStringLiteral("koseSayisi"))->text().startsWith(QStringLiteral("3 köşe · ")));
    QVERIFY(p.findChild<QPushButton *>(QStringLiteral("kaydet"))->isEnabled());
    std::optional<std::optional<isletme_ayar_alan::Halka>> kaydedilen;
    p.kaydedince = [&](std::optional<isletme_ayar_alan::Halka> h) { kaydedilen = h; };
    bekle(p._kaydet(p.alan()));
    QVERIFY(kaydedilen && *kaydedilen && (*kaydedilen)->size() == 3);
    QCOMPARE(
        ortam_.cagrilar(QStringLiteral("firma_calisma_alani_kaydet"))[0]["govde"],
        j(R"({"f":"F1","cizgi":[{"lat":41.0,"lng":29.0},{"lat":41.01,"lng":29.0},{"lat":41.01,"lng":29.01}]})"));
    bekle(p._kaydet(std::nullopt));
    QCOMPARE(ortam_.cagrilar(QStringLiteral("firma_calisma_alani_kaydet"))[1]["govde"],
             j(R"({"f":"F1","cizgi":null})"));

    // Esc closes the window of the box without a change.
    const auto esc = diyalogda(QStringLiteral("CalismaAlaniPenceresi"),
                               [](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); });
    bekle(k._alanAc());
    QVERIFY(esc->yapildi());
    QCOMPARE(k.alan()->size(), 3u);
  }

  // A member of another firm's pool cannot place itself 1.62 km from that
  // firm: nothing is written; 1 km away saves.
  void anaFirmayaUzaklik() {
    havuz::havuzKoduKaydet(QStringLiteral("F1"), QStringLiteral("ANA"));
    MerkezPenceresi p(QStringLiteral("F1"), std::nullopt);
    bool kaydedildi = false;
    p.kaydedince = [&](KonumNoktasi) { kaydedildi = true; };
    p.sec({41.0 + 1.62 / 111.195, 29.0});
    bekle(p._kaydet());
    QCOMPARE(p.hata(), QStringLiteral("Merkez konumunuz ana firmanın merkezinden 1,6 km uzakta. Ortak havuz "
                                      "üyeliği için en fazla 1,5 km olmalı."));
    QVERIFY(!kaydedildi);
    QVERIFY(ortam_.arka().agac(QStringLiteral("firmalar/F1/merkez")).is_null());
    p.sec({41.00820, 29.0});
    QCOMPARE(p.findChild<QLabel *>(QStringLiteral("bilgi"))->text(),
             QStringLiteral("Seçilen: 41,00820; 29,00000"));
    bekle(p._kaydet());
    QVERIFY(kaydedildi);
    QCOMPARE(ortam_.arka().agac(QStringLiteral("firmalar/F1/merkez")), j(R"({"lat":41.0082,"lng":29.0})"));
    havuz::havuzKoduKaydet(QStringLiteral("F1"), std::nullopt);
  }
};

QTEST_MAIN(TstIsletmeAyarKutulari)
#include "tst_isletme_ayar_kutulari.moc"
