// The employment section, the contract panel and the work history against
// the stand-in. Opened files reach a URL handler for "file" that records
// them, as the system's default program would receive them.
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include "diyalog.h"
#include "ortak/teslim/kurye_istihdam.h"
#include "oturumlu_ortam.h"

using namespace destek;
using kurye_istihdam::detail::SozlesmePaneli;

namespace {

Json istihdamSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "agac": {"firmalar": {"F1": {"firmaAdi": "Demo Firma"}}},
    "rpc": {
      "kurye_istihdam_oku": {"cevap": {"tur": "sigortali"}},
      "kurye_istihdam_ayarla": [
        {"arguman": {"tur": "esnaf"}, "cevap": {"tur": "esnaf"}},
        {"cevap": {"tur": "sigortali"}}],
      "sozlesme_sablonu": {"cevap": "{FIRMA} ile {KURYE} ({TELEFON}) {TARIH}, vergi no {VERGI_NO} <b>"},
      "sozlesme_sablonu_kaydet": {"bos": true},
      "kurye_sozlesme_kaydet": {"cevap": {"tur": "esnaf", "sozlesme": {"ad": "imzali.jpg", "zaman": 1773144000000}}},
      "kurye_sozlesmesi": {"cevap": {"ad": "../../evrak/sozlesme.pdf", "veri": "JVBERi0xLjQgc296bGVzbWU="}},
      "kurye_calisma_gecmisi": {"cevap": {"toplamGun": 120, "toplamSaat": 960.5, "ilkGun": "2024-05",
        "firmalar": [
          {"ad": "Eski Lokanta", "araci": true, "giris": 1704067200000, "cikis": 1709251200000, "gun": 40},
          {"ad": "Demo Firma"}]}},
      "kurye_profili": {"cevap": {
        "oncekiIsler": [{"firma": "Kargo A", "gorev": "Dağıtıcı", "giris": "2021-03"}],
        "referanslar": [{"ad": "Hasan", "iliski": "eski amir", "tel": "5550100"}, {"ad": "Zeynep"}]}}
    }
  })");
  return s;
}

}  // namespace

// Receives the files the panels open.
class AcilanDosyalar : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> adresler;
 public Q_SLOTS:
  void ac(const QUrl &u) { adresler << u; }
};

class TstKuryeIstihdam : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  AcilanDosyalar acilan;
  QTemporaryDir dosyalar;

  KuryeIstihdam *bolum(const QString &sahip = QStringLiteral("F1"), const QString &sahipAdi = {}) {
    pencere = std::make_unique<QWidget>();
    auto *b = new KuryeIstihdam(sahip, QStringLiteral("5550001"), QStringLiteral("Ayşe Kaya"), sahipAdi,
                                pencere.get());
    b->setGeometry(0, 0, 700, 700);
    pencere->resize(700, 700);
    pencere->show();
    return b;
  }
  QString dosya(const QString &ad, qint64 boy) {
    const QString yol = dosyalar.filePath(ad);
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write(QByteArray(boy, 'x'));
    return yol;
  }
  static void esnafSec(KuryeIstihdam *b) {
    b->findChild<QPushButton *>(QStringLiteral("tur_esnaf"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(b->panel() && b->panel()->kayitliSablon(), 20000);
  }
  // The only folder the files may be written to: private to this user.
  static void ozelMi(const QString &yol) {
    const QFileInfo dizin(QFileInfo(yol).absolutePath());
    QVERIFY(dizin.absoluteFilePath() != QFileInfo(QDir::tempPath()).absoluteFilePath());
    const auto izin = QFile::permissions(dizin.absoluteFilePath());
    QCOMPARE(izin & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(istihdamSenaryosu(), QStringLiteral("sahip@t.test"));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &acilan, "ac");
  }
  void init() {
    ortam.hazirla();
    acilan.adresler.clear();
    kurye_istihdam::acilacakIstihdam().ayarla(std::nullopt);
  }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }
  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  void metinler() {
    QCOMPARE(kurye_istihdam::dolu(QStringLiteral("{VERGI_NO}/{FIRMA}/{KURYE}/{TELEFON}/{TARIH}/{VERGI_NO}"),
                                  QStringLiteral("F"), QStringLiteral("K"), QStringLiteral("555"),
                                  std::nullopt, QDate(2026, 3, 5)),
             QString(28, u'.') + QStringLiteral("/F/K/555/05.03.2026/") + QString(28, u'.'));
    QCOMPARE(kurye_istihdam::dolu(QStringLiteral("{VERGI_NO}"), {}, {}, {}, QStringLiteral("123"),
                                  QDate(2026, 3, 5)),
             QStringLiteral("123"));
    QCOMPARE(kurye_istihdam::medyaTuru(QStringLiteral("tarama.JPG")), QStringLiteral("image/jpeg"));
    QCOMPARE(kurye_istihdam::medyaTuru(QStringLiteral("a.b.webp")), QStringLiteral("image/webp"));
    QCOMPARE(kurye_istihdam::medyaTuru(QStringLiteral("s.PDF")), QStringLiteral("application/pdf"));
    QCOMPARE(kurye_istihdam::ay(Json("2021-03")), QStringLiteral("03.2021"));
    QCOMPARE(kurye_istihdam::ay(Json("2021-03-05")), QStringLiteral("05.03.2021"));
    QCOMPARE(kurye_istihdam::ay(Json(5)), QString());
    QCOMPARE(kurye_istihdam::tarih(Json(0)), QString());
    QVERIFY(!kurye_istihdam::kabulEdilir(QStringLiteral("sozlesme.desktop")));
    QVERIFY(kurye_istihdam::kabulEdilir(QStringLiteral("sozlesme.PNG")));
  }

  // "Esnaf" opens the contract panel; "Sigortalı" hides it again.
  void esnafSozlesmeAcar() {
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    QCOMPARE(b->findChild<QLabel *>(QStringLiteral("istihdamRozeti"))->text(), QStringLiteral("Sigortalı"));
    QVERIFY(b->findChild<QPushButton *>(QStringLiteral("tur_sigortali"))->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(b->sahipAdi(), QStringLiteral("Demo Firma"), 20000);
    esnafSec(b);
    QCOMPARE(b->findChild<QLabel *>(QStringLiteral("sozlesmeSatiri"))->text(),
             QStringLiteral("İmzalı sözleşme eklenmemiş."));
    QCOMPARE(b->findChild<QPushButton *>(QStringLiteral("sozlesmeDugmesi"))->text(),
             QStringLiteral("Sözleşmeyi kapat"));
    // the self-employed badge in the theme's violet
    auto *rozet = b->findChild<QLabel *>(QStringLiteral("istihdamRozeti"));
    QCOMPARE(rozet->text(), QStringLiteral("Esnaf (fatura keser)"));
    QCOMPARE(rozet->property("rol").toString(), QStringLiteral("morKutusu"));
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_istihdam_ayarla")).front()["govde"],
             (Json{{"sahip", "F1"}, {"tel", "5550001"}, {"tur", "esnaf"}}));
    b->findChild<QPushButton *>(QStringLiteral("tur_sigortali"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b->panel(), 20000);
    QVERIFY(!b->findChild<QLabel *>(QStringLiteral("sozlesmeSatiri")));
  }

  // A refused change, and one whose answer cannot be read: the record shown
  // stays with the reason.
  void ayarlamaHatasi_data() {
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("hata");
    QTest::newRow("reddedildi") << j(R"({"tur": "rpc", "ad": "kurye_istihdam_ayarla",
                                   "hata": {"message": "ISLEM: KURYE:  Bu kurye başka firmada esnaf."}})")
                                << QStringLiteral("Bu kurye başka firmada esnaf.");
    QTest::newRow("liste cevap") << j(R"({"tur": "rpc", "ad": "kurye_istihdam_ayarla",
                                          "cevap": [{"tur": "esnaf"}]})")
                                 << QStringLiteral("Çalışma şekli okunamadı.");
  }
  void ayarlamaHatasi() {
    QFETCH(Json, cevap);
    QFETCH(QString, hata);
    ortam.arka().cevapAyarla(cevap);
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    b->findChild<QPushButton *>(QStringLiteral("tur_esnaf"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(b->hata(), hata, 20000);
    // The selection shown stays the record's.
    QVERIFY(b->findChild<QPushButton *>(QStringLiteral("tur_sigortali"))->isChecked());
    QVERIFY(!b->findChild<QPushButton *>(QStringLiteral("tur_esnaf"))->isChecked());
    QVERIFY(!b->panel());
  }

  // A file one byte over 3 MB is refused; an unchanged template saves only
  // the picked file, sent with its media type.
  void dosyaEklenir() {
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    esnafSec(b);
    SozlesmePaneli *p = b->panel();
    QVERIFY(!p->findChild<QPushButton *>(QStringLiteral("kaydet"))->isEnabled());
    const QString buyuk = dosya(QStringLiteral("buyuk.pdf"), kurye_istihdam::enBuyukDosya + 1);
    const auto secici = diyalogda(QStringLiteral("sozlesmeSecici"), [buyuk](QDialog *d) {
      auto *fd = qobject_cast<QFileDialog *>(d);
      yolSec(fd, buyuk);
      d->accept();
    });
    p->findChild<QPushButton *>(QStringLiteral("dosyaEkle"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(secici->yapildi(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(p->mesaj(), QStringLiteral("Dosya en çok 3 MB olabilir."), 20000);
    QVERIFY(!p->secilen());
    p->dosyaAl(dosya(QStringLiteral("tam.pdf"), kurye_istihdam::enBuyukDosya));
    QVERIFY(p->secilen());
    p->dosyaAl(dosya(QStringLiteral("Tarama.JPG"), 5));
    QCOMPARE(p->mesaj(), QStringLiteral("Tarama.JPG seçildi; Kaydet'e basın."));
    QVERIFY(p->findChild<QPushButton *>(QStringLiteral("kaydet"))->isEnabled());
    p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(p->mesaj(), QStringLiteral("Kaydedildi."), 20000);
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("sozlesme_sablonu_kaydet")).empty());
    const Json k = ortam.cagrilar(QStringLiteral("kurye_sozlesme_kaydet"));
    QCOMPARE(k.size(), 1u);
    JSON_ESIT(k[0]["govde"], (Json{{"sahip", "F1"},
                                   {"tel", "5550001"},
                                   {"ad", "Tarama.JPG"},
                                   {"medya", "image/jpeg"},
                                   {"veri", "eHh4eHg="}}));
    QVERIFY(!p->secilen());
    QCOMPARE(b->findChild<QLabel *>(QStringLiteral("sozlesmeSatiri"))->property("metin").toString(),
             QStringLiteral("Sözleşme: imzali.jpg"));
    // Emptying the field and saving sends an empty template, and only that.
    p->findChild<QPushButton *>(QStringLiteral("hazirOrnek"))->click();
    QCOMPARE(p->alan()->toPlainText(), QString());
    p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("sozlesme_sablonu_kaydet")).size(), 1u, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(p->mesaj(), QStringLiteral("Kaydedildi."), 20000);
    JSON_ESIT(ortam.cagrilar(QStringLiteral("sozlesme_sablonu_kaydet"))[0]["govde"],
              (Json{{"sahip", "F1"}, {"metin", ""}}));
    QCOMPARE(ortam.cagrilar(QStringLiteral("kurye_sozlesme_kaydet")).size(), 1u);
  }

  // A failing template save stops before the file.
  void ornekKaydedilemedi() {
    ortam.arka().cevapAyarla(
        j(R"({"tur": "rpc", "ad": "sozlesme_sablonu_kaydet", "hata": {"message": "x"}})"));
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    esnafSec(b);
    auto *p = b->panel();
    p->alan()->setPlainText(QStringLiteral("Yeni örnek"));
    p->dosyaAl(dosya(QStringLiteral("a.png"), 3));
    p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(p->mesaj(), QStringLiteral("Örnek kaydedilemedi."), 20000);
    QVERIFY(bekleYanitlar());
    QVERIFY(ortam.cagrilar(QStringLiteral("kurye_sozlesme_kaydet")).empty());
    QVERIFY(p->secilen());
  }

  // A saved contract whose answer cannot be read keeps the record, the panel
  // and the picked file, and says so.
  void sozlesmeCevabiOkunamadi() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_sozlesme_kaydet", "cevap": "tamam"})"));
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    esnafSec(b);
    QPointer<SozlesmePaneli> p = b->panel();
    p->dosyaAl(dosya(QStringLiteral("b.png"), 3));
    p->findChild<QPushButton *>(QStringLiteral("kaydet"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p || p->mesaj() == QStringLiteral("Çalışma şekli okunamadı."), 20000);
    QVERIFY(p);
    QCOMPARE(b->panel(), p.data());
    QVERIFY(p->secilen());
    QCOMPARE(b->findChild<QLabel *>(QStringLiteral("istihdamRozeti"))->text(),
             QStringLiteral("Esnaf (fatura keser)"));
  }

  // The contract is written into the private folder under the last part of
  // its name and opened; one named ".desktop" is never opened.
  void sozlesmeIndirilir() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_istihdam_oku",
                                   "cevap": {"tur": "esnaf", "sozlesme": {"ad": "s.pdf", "zaman": 1773144000000}}})"));
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    b->findChild<QPushButton *>(QStringLiteral("indir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(acilan.adresler.size(), 1, 20000);
    const QString yol = acilan.adresler[0].toLocalFile();
    QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("sozlesme.pdf"));
    ozelMi(yol);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("%PDF-1.4 sozlesme"));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_sozlesmesi",
                                   "cevap": {"ad": "sozlesme.desktop", "veri": "W0Rlc2t0b3AgRW50cnld"}})"));
    b->findChild<QPushButton *>(QStringLiteral("indir"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(ortam.cagrilar(QStringLiteral("kurye_sozlesmesi")).size(), 2u, 20000);
    QVERIFY(bekleYanitlar());
    QVERIFY(bekleSiradakiler());
    QCOMPARE(acilan.adresler.size(), 1);
    QVERIFY(!QFile::exists(QFileInfo(yol).dir().filePath(QStringLiteral("sozlesme.desktop"))));
  }

  // The print page: the field's text filled and escaped, in the private
  // folder, opened for printing.
  void yazdirilir() {
    auto *b = bolum();
    QTRY_VERIFY_WITH_TIMEOUT(b->kayit().has_value(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(b->sahipAdi(), QStringLiteral("Demo Firma"), 20000);
    esnafSec(b);
    b->panel()->findChild<QPushButton *>(QStringLiteral("yazdir"))->click();
    QCOMPARE(acilan.adresler.size(), 1);
    const QString yol = acilan.adresler[0].toLocalFile();
    QCOMPARE(QFileInfo(yol).fileName(), QStringLiteral("sozlesme_5550001.html"));
    ozelMi(yol);
    QFile f(yol);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<title>Sözleşme - Ayşe Kaya</title>")));
    QVERIFY(html.contains(QStringLiteral("onload=\"window.print()\"")));
    QVERIFY(html.contains(QStringLiteral("Demo Firma ile Ayşe Kaya (5550001) ") +
                          QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(", vergi no ") + QString(28, u'.') + QStringLiteral(" &lt;b&gt;")));
  }

  // The one-shot marker opens the contract part once; an agency owner's
  // name is read under "araciKurumlar/", falling back to its code.
  void isaretVeKurum() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_istihdam_oku", "cevap": {"tur": "esnaf"}})"));
    kurye_istihdam::acilacakIstihdam().ayarla(QStringLiteral("5550001"));
    auto *b = bolum(QStringLiteral("K:A7"));
    QVERIFY(b->panelAcik());
    QVERIFY(!kurye_istihdam::acilacakIstihdam().deger());
    QTRY_COMPARE_WITH_TIMEOUT(b->sahipAdi(), QStringLiteral("A7"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(b->panel(), 20000);
    b = bolum(QStringLiteral("K:A7"), QStringLiteral("Verilen Ad"));
    QVERIFY(!b->panelAcik());
    QVERIFY(bekleYanitlar());
    const Json okumalar = ortam.cagrilar(QStringLiteral("yoldan_oku_ozetli"));
    QCOMPARE(okumalar.size(), 1u);
    QCOMPARE(okumalar[0]["govde"]["yol"], Json("araciKurumlar/A7/kurumAdi"));
  }

  void calismaGecmisi() {
    pencere = std::make_unique<QWidget>();
    auto *g = new CalismaGecmisi(QStringLiteral("F1"), QStringLiteral("5550001"), pencere.get());
    pencere->resize(700, 700);
    pencere->show();
    QTRY_VERIFY_WITH_TIMEOUT(g->gecmis() && g->profil(), 20000);
    QStringList kartlar;
    for (auto *k : g->findChildren<QWidget *>(QStringLiteral("kucukKart")))
      kartlar << k->findChild<QLabel *>(QStringLiteral("kartDegeri"))->text();
    QCOMPARE(kartlar, QStringList{QStringLiteral("120 gün · 960.5 saat")});
    QCOMPARE(g->findChild<QLabel *>(QStringLiteral("kartIkinci"))->text(),
             QStringLiteral("ilk mesai 05.2024"));
    const auto satirlar = [g](const char *ad) {
      QStringList l;
      for (auto *s : g->findChildren<QWidget *>(QLatin1String(ad))) l << s->property("metin").toString();
      return l;
    };
    QCOMPARE(satirlar("firmaSatiri"),
             (QStringList{QStringLiteral("Eski Lokanta (aracıyla) giriş ") +
                              kurye_istihdam::tarih(Json(1704067200000)) + QStringLiteral(" · çıkış ") +
                              kurye_istihdam::tarih(Json(1709251200000)) + QStringLiteral(" 40 gün mesai"),
                          QStringLiteral("Demo Firma giriş — · hâlâ çalışıyor")}));
    QCOMPARE(satirlar("isSatiri"), QStringList{QStringLiteral("Kargo A · Dağıtıcı · 03.2021 – devam")});
    QCOMPARE(satirlar("referansSatiri"),
             (QStringList{QStringLiteral("Hasan · eski amir · 5550100"), QStringLiteral("Zeynep")}));
  }

  // A failed history read replaces the panel; a failed profile read only
  // leaves out the profile's lists.
  void gecmisOkunamadi() {
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_profili", "hata": {"message": "x"}})"));
    pencere = std::make_unique<QWidget>();
    auto *g = new CalismaGecmisi(QStringLiteral("F1"), QStringLiteral("5550001"), pencere.get());
    pencere->show();
    QTRY_VERIFY_WITH_TIMEOUT(g->gecmis(), 20000);
    QVERIFY(bekleYanitlar());
    QVERIFY(!g->profil());
    QVERIFY(!g->findChild<QLabel *>(QStringLiteral("islerYok")));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_calisma_gecmisi", "hata": {"message": "x"}})"));
    ortam.arka().cevapAyarla(j(R"({"tur": "rpc", "ad": "kurye_profili", "cevap": null})"));
    g = new CalismaGecmisi(QStringLiteral("F1"), QStringLiteral("5550001"), pencere.get());
    QTRY_COMPARE_WITH_TIMEOUT(g->hata(), QStringLiteral("Çalışma geçmişi okunamadı."), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(g->profil(), 20000);
    QCOMPARE(g->findChild<QLabel *>(QStringLiteral("gecmisDurumu"))->text(),
             QStringLiteral("Çalışma geçmişi okunamadı."));
  }
};

QTEST_MAIN(TstKuryeIstihdam)
#include "tst_kurye_istihdam.moc"
