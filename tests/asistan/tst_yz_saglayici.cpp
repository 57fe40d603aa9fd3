// What the AI runs on, against the stand-in, as a new owner goes: the chip
// names the shared model, the window chooses another (the card's code sent as
// the model), a card not ready ignores taps; an own key pasted from the
// clipboard (7 characters refused before anything is sent, then a save whose
// test fails), the key page opened outside, the key never in a log or the
// preferences; the strip's test and its cut behind a question; a custom
// service refused without "https://" and saved with it.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "asistan/yz_saglayici.h"
#include "diyalog.h"
#include "oturumlu_ortam.h"
#include "tikla.h"

using namespace destek;

namespace {

const char *const kGizliAnahtar = "sk-gizli-7Qx93mZ";

Json saglayiciKaydi() {
  return j(
      "{"
      "    \"saglayici\":\"ortak\",\"ortak\":\"claude\","
      "    \"bakiye\":{\"tahsilat\":true,\"kalanUsd\":\"4.5\",\"bakiyeTl\":152.6,\"buAyUsd\":0.5},"
      "    \"ortaklar\":["
      "      "
      "{\"kod\":\"claude\",\"ad\":\"Claude\",\"sirket\":\"Anthropic\",\"aciklama\":\"Yazı\",\"model\":"
      "\"anthropic/claude\","
      "       \"kendi\":\"anthropic\",\"kendiModel\":\"claude-x\",\"velnora\":{},\"giris\":3,\"cikis\":15},"
      "      "
      "{\"kod\":\"gemini\",\"ad\":\"Gemini\",\"sirket\":\"Google\",\"aciklama\":\"Hızlı\",\"model\":\"google/"
      "gemini\","
      "       \"kendi\":\"google\",\"velnora\":{},\"giris\":0,\"cikis\":0},"
      "      "
      "{\"kod\":\"kimi\",\"ad\":\"Kimi\",\"sirket\":\"Moonshot\",\"model\":\"moonshot/"
      "kimi\",\"kendi\":\"moonshot\",\"velnora\":null},"
      "      "
      "{\"kod\":\"oto\",\"ad\":\"Otomatik\",\"model\":\"openrouter/"
      "auto\",\"kendi\":\"openrouter\",\"velnora\":null}"
      "    ],"
      "    \"katalog\":["
      "      "
      "{\"kod\":\"anthropic\",\"ad\":\"Anthropic\",\"grup\":\"dogrudan\",\"anahtarAdresi\":\"https://"
      "console.anthropic.test/keys?x=1&y=%C3%A7\","
      "       \"adimlar\":[\"Girin\",\"Anahtar oluşturun\"],\"kota\":\"Aylık kota\",\"uyelik\":\"Ücretli "
      "üyelik gerekir\"},"
      "      {\"kod\":\"google\",\"ad\":\"Google AI\",\"ucretsiz\":true},"
      "      "
      "{\"kod\":\"openrouter\",\"ad\":\"OpenRouter\",\"anahtarAdresi\":\"https://openrouter.test/keys\"}"
      "    ]"
      "  }");
}

Json saglayiciSenaryosu() {
  Json s =
      j("{"
        "    "
        "\"kullanicilar\":[{\"id\":\"u-1\",\"email\":\"sahip@t.test\",\"sifre\":\"sifre123\",\"app_"
        "metadata\":{}}],"
        "    \"agac\":{},"
        "    \"rpc\":{\"yz_saglayici_ayarla\":{\"bos\":true}},"
        "    "
        "\"fonksiyonlar\":{\"yz-asistan\":[{\"anahtarlar\":[\"saglayiciDene\"],\"cevap\":{\"tamam\":true}}]}"
        "  }");
  s["rpc"]["yz_saglayici_durumu"] = Json{{"cevap", saglayiciKaydi()}};
  return s;
}

// The body of "yz_saglayici_ayarla" as it must go out: five keys in this order.
QString ayarGovdesi(const char *saglayici, const Json &model, const Json &adres, const Json &anahtar) {
  Json g = Json::object();
  g["f"] = "F1";
  g["saglayici"] = saglayici;
  g["model"] = model;
  g["adres"] = adres;
  g["anahtar"] = anahtar;
  return yazi(g);
}

}  // namespace

class SaglayiciAdresleri : public QObject {
  Q_OBJECT
 public:
  QList<QByteArray> acilan;
 public Q_SLOTS:
  void ac(const QUrl &u) { acilan << u.toEncoded(); }
};

class TstYzSaglayici : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  std::unique_ptr<QWidget> pencere;
  SaglayiciAdresleri adresler;
  static inline QStringList gunluk;
  static inline QtMessageHandler onceki = nullptr;

  // The record the stand-in gives from now on.
  void kayitVer(const Json &kayit) {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "yz_saglayici_durumu"}, {"cevap", kayit}});
  }
  void deneVer(const Json &cevap) {
    ortam.arka().cevapAyarla(Json{{"tur", "fonksiyon"},
                                  {"ad", "yz-asistan"},
                                  {"anahtarlar", Json::array({"saglayiciDene"})},
                                  {"cevap", cevap}});
  }
  Json ayarlar() { return ortam.cagrilar(QStringLiteral("yz_saglayici_ayarla")); }

  YzSecimDugmesi *dugme() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    auto *l = new QVBoxLayout(pencere.get());
    auto *d = new YzSecimDugmesi(QStringLiteral("F1"), pencere.get());
    l->addWidget(d, 0, Qt::AlignTop | Qt::AlignRight);
    pencere->show();
    [&] { QVERIFY(bekleKosul([d] { return d->kayit().has_value(); })); }();
    return d;
  }
  // The window opened from the chip, its first drawing done.
  YzSecimPenceresi *pencereAc(YzSecimDugmesi *d) {
    tikla(d->cip());
    YzSecimPenceresi *p = nullptr;
    [&] { QVERIFY(bekleKosul([&] { return (p = d->pencere()) && p->isVisible(); })); }();
    return p;
  }

  // The key never reached standard error through Qt's messages, nor any file
  // of the program's data folder (preferences, offline queue).
  void anahtarSizmadi() {
    for (const QString &m : gunluk) QVERIFY2(!m.contains(QLatin1String(kGizliAnahtar)), qPrintable(m));
    QDirIterator it(QString::fromLocal8Bit(qgetenv("VELNORA_VERI_DIZINI")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY2(!f.readAll().contains(kGizliAnahtar), qPrintable(f.fileName()));
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(saglayiciSenaryosu(), QStringLiteral("sahip@t.test"));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &adresler, "ac");
    onceki = qInstallMessageHandler([](QtMsgType t, const QMessageLogContext &c, const QString &m) {
      gunluk << m;
      if (onceki) onceki(t, c, m);
    });
  }
  void cleanupTestCase() {
    qInstallMessageHandler(onceki);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  }
  void init() {
    ortam.hazirla();
    adresler.acilan.clear();
    QGuiApplication::clipboard()->clear();
  }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  // The chip names the shared model; the window chooses Gemini (its code is
  // sent as the model), a card not ready ignores taps, closing reloads the chip.
  void ortakModelSecilir() {
    auto *d = dugme();
    QCOMPARE(d->etiket()->text(), QStringLiteral("Claude · Velnora"));
    QVERIFY(!d->gorunum().uyari);
    auto *p = pencereAc(d);
    QCOMPARE(p->bakiyeEtiketi()->text(),
             QStringLiteral("Bakiye: 153 TL (≈ 4,50 $) · Bu ay: 0,50 $ · Bakiye yükleme: Ayarlar"));
    QVERIFY(p->ortakKart(QStringLiteral("claude"))->property("secili").toBool());
    QWidget *kimi = p->ortakKart(QStringLiteral("kimi"));
    QCOMPARE(kimi->toolTip(), QStringLiteral("Yakında"));
    QVERIFY(!kimi->isEnabled());
    QVERIFY(kimi->findChild<QLabel *>(QStringLiteral("rozet"))->text() == QStringLiteral("YAKINDA"));
    QVERIFY(p->ortakKart(QStringLiteral("gemini"))->findChild<QLabel *>(QStringLiteral("rozet"))->text() ==
            QStringLiteral("ÜCRETSİZ"));
    tikla(kimi);
    QVERIFY(bekleYanitlar());
    QVERIFY(ayarlar().empty());

    Json yeni = saglayiciKaydi();
    yeni["ortak"] = "gemini";
    kayitVer(yeni);
    tikla(p->ortakKart(QStringLiteral("gemini")));
    QVERIFY(bekleKosul([p] { return !p->mesaj().isEmpty(); }));
    QCOMPARE(p->mesaj(), QStringLiteral("Gemini Velnora üzerinden kullanılıyor ✓"));
    const Json c = ayarlar();
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]), ayarGovdesi("ortak", "gemini", nullptr, nullptr));
    QVERIFY(p->ortakKart(QStringLiteral("gemini"))->property("secili").toBool());
    const int okuma = int(ortam.cagrilar(QStringLiteral("yz_saglayici_durumu")).size());
    tikla(p->findChild<QToolButton *>(QStringLiteral("pencereKapat")));
    QVERIFY(bekleKosul(
        [&] { return int(ortam.cagrilar(QStringLiteral("yz_saglayici_durumu")).size()) > okuma; }));
    QVERIFY(bekleKosul([d] { return d->etiket()->text() == QStringLiteral("Gemini · Velnora"); }));
  }

  // An own key by paste: the key page opened outside byte for byte, 7
  // characters refused with nothing sent, then a save whose test fails; the
  // key field hides its text, keeps it after the failure, and the key goes in
  // the argument only.
  void kendiAnahtarYapistirilir() {
    auto *d = dugme();
    auto *p = pencereAc(d);
    tikla(p->kendiKart(QStringLiteral("claude")));
    QVERIFY(bekleKosul([p] { return p->baglamaPaneli(); }));
    YzKartBagla *k = p->baglamaPaneli();
    QCOMPARE(k->anahtarAlani()->echoMode(), QLineEdit::Password);
    QVERIFY(k->anahtarAlani()->text().isEmpty());
    tikla(k->sayfaDugmesi());
    QTRY_COMPARE_WITH_TIMEOUT(adresler.acilan.size(), 1, 20000);
    QCOMPARE(adresler.acilan[0], QByteArray("https://console.anthropic.test/keys?x=1&y=%C3%A7"));

    QGuiApplication::clipboard()->setText(QStringLiteral(" 1234567 "));
    tikla(k->yapistirDugmesi());
    QCOMPARE(
        k->hata(),
        QStringLiteral("Anahtar bulunamadı; anahtarı kopyalayıp tekrar deneyin ya da kutuya yapıştırın."));
    QVERIFY(!k->baglaDugmesi()->isEnabled());
    QGuiApplication::clipboard()->clear();
    tikla(k->yapistirDugmesi());
    QCOMPARE(k->hata(), QStringLiteral("Pano okunamadı; anahtarı aşağıdaki kutuya yapıştırıp Bağla deyin."));
    QVERIFY(bekleYanitlar());
    QVERIFY(ayarlar().empty());

    deneVer(Json{{"hata", "Kota doldu"}});
    QGuiApplication::clipboard()->setText(QString::fromLatin1(kGizliAnahtar));
    tikla(k->yapistirDugmesi());
    QVERIFY(bekleKosul([k] { return !k->mesgul() && !k->hata().isEmpty(); }));
    QCOMPARE(k->hata(), QStringLiteral("Anahtar kaydedildi ama deneme başarısız: Kota doldu"));
    QCOMPARE(k->anahtarAlani()->text(), QString::fromLatin1(kGizliAnahtar));
    const Json c = ayarlar();
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]), ayarGovdesi("anthropic", "claude-x", nullptr, kGizliAnahtar));
    QCOMPARE(yazi(ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan")).back()["govde"]),
             QStringLiteral("{\"saglayiciDene\":\"F1\"}"));

    // Typed in the field, the test passes: the key is emptied and the window says so.
    deneVer(Json{{"tamam", true}});
    tikla(k->baglaDugmesi());
    QVERIFY(bekleKosul([p] { return !p->mesaj().isEmpty(); }));
    QCOMPARE(p->mesaj(), QStringLiteral("Claude kendi hesabınızla bağlandı ✓"));
    QVERIFY(k->anahtarAlani()->text().isEmpty());
    QVERIFY(bekleYanitlar());
    anahtarSizmadi();
  }

  // The strip of a failing own account: its last error, a test from it, the
  // cut answered "Vazgeç" sends nothing, "Kes" sends the shared AI with nulls.
  void seritDenerVeKeser() {
    Json r = saglayiciKaydi();
    r["saglayici"] = "anthropic";
    r["durum"] = "hatali";
    r["sonHata"] = "401 yetkisiz";
    kayitVer(r);
    auto *d = dugme();
    QCOMPARE(d->etiket()->text(), QStringLiteral("Claude · kendi hesabım"));
    QVERIFY(d->gorunum().uyari);
    auto *p = pencereAc(d);
    YzBagliHesap *s = p->bagliHesap();
    QVERIFY(s);
    QCOMPARE(s->durumCipi()->text(), QStringLiteral("hata"));
    QCOMPARE(s->mesajEtiketi()->text(), QStringLiteral("Son hata: 401 yetkisiz"));
    QVERIFY(p->kendiKart(QStringLiteral("claude"))->property("bagli").toBool());
    QVERIFY(!p->ortakKart(QStringLiteral("claude"))->property("secili").toBool());

    deneVer(Json{{"tamam", true}});
    tikla(s->deneDugmesi());
    QVERIFY(bekleKosul([s] { return !s->mesgul() && !s->mesaj().isEmpty(); }));
    QCOMPARE(s->mesaj(), QStringLiteral("Bağlantı çalışıyor."));

    {
      const auto soru = diyalogda(QStringLiteral("onayIste"), [](QDialog *q) {
        QStringList metinler;
        for (QLabel *l : q->findChildren<QLabel *>()) metinler << l->text();
        QVERIFY2(metinler.contains(QStringLiteral("Claude bağlantısı kesilsin mi? Kayıtlı anahtar silinir.")),
                 qPrintable(metinler.join(QLatin1Char('|'))));
        if (auto *b = q->findChild<QPushButton *>(QStringLiteral("vazgec"))) b->click();
      });
      tikla(s->kesDugmesi());
      QTRY_VERIFY_WITH_TIMEOUT(soru->yapildi(), 20000);
    }
    QVERIFY(bekleKosul([s] { return !s->mesgul() && s->kesDugmesi()->isEnabled(); }));
    QVERIFY(bekleYanitlar());
    QVERIFY(ayarlar().empty());

    kayitVer(saglayiciKaydi());
    const auto soru = onayla("evet");
    tikla(s->kesDugmesi());
    QTRY_VERIFY_WITH_TIMEOUT(soru->yapildi(), 20000);
    QVERIFY(bekleKosul([p] { return !p->bagliHesap(); }));
    const Json c = ayarlar();
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]), ayarGovdesi("ortak", nullptr, nullptr, nullptr));
  }

  // A custom service: an address without "https://" is refused and nothing is
  // sent (the backend would hand the key to it in the clear); with it the full
  // endpoint goes out and the window names the service by its host.
  void ozelServis() {
    auto *d = dugme();
    auto *p = pencereAc(d);
    QVERIFY(!p->ozelForm());
    tikla(p->digerBasligi());
    QVERIFY(bekleKosul([p] { return p->ozelForm(); }));
    YzBaskaYzFormu *f = p->ozelForm();
    QCOMPARE(f->anahtarAlani()->echoMode(), QLineEdit::Password);
    f->adresAlani()->setText(QStringLiteral("http://ic.servis.test/v1/"));
    f->modelAlani()->setText(QStringLiteral("llama"));
    f->anahtarAlani()->setText(QString::fromLatin1(kGizliAnahtar));
    QVERIFY(f->baglaDugmesi()->isEnabled());
    tikla(f->baglaDugmesi());
    QCOMPARE(f->hata(), QStringLiteral("API adresi https:// ile başlamalı."));
    QCOMPARE(f->anahtarAlani()->text(), QString::fromLatin1(kGizliAnahtar));
    QVERIFY(bekleYanitlar());
    QVERIFY(ayarlar().empty());

    Json r = saglayiciKaydi();
    r["saglayici"] = "ozel";
    r["adres"] = "https://ic.servis.test/v1/chat/completions";
    r["durum"] = "bagli";
    kayitVer(r);
    f->adresAlani()->setText(QStringLiteral(" https://ic.servis.test/v1// "));
    tikla(f->baglaDugmesi());
    QVERIFY(bekleKosul([f] { return !f->basari().isEmpty(); }));
    QCOMPARE(f->basari(), QStringLiteral("Bağlandı; yapay zekâ artık bu hizmetten çalışır."));
    QVERIFY(f->anahtarAlani()->text().isEmpty());
    QVERIFY(!f->baglaDugmesi()->isEnabled());
    const Json c = ayarlar();
    QCOMPARE(int(c.size()), 1);
    QCOMPARE(yazi(c[0]["govde"]),
             ayarGovdesi("ozel", "llama", "https://ic.servis.test/v1/chat/completions", kGizliAnahtar));
    QVERIFY(bekleKosul([p] { return p->bagliHesap(); }));
    QVERIFY(p->bagliHesap()
                ->findChild<QLabel *>(QStringLiteral("hesapAdi"))
                ->text()
                .contains(QStringLiteral("Özel · ic.servis.test")));
    QVERIFY(p->ozelForm() == f);
    anahtarSizmadi();
  }

  // Without a record nothing is drawn; a failed read keeps the last good one.
  void okumaHatasiSessiz() {
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "yz_saglayici_durumu"}, {"adet", 1}, {"hata", {{"message", "x"}}}});
    pencere = std::make_unique<QWidget>();
    auto *d = new YzSecimDugmesi(QStringLiteral("F1"), pencere.get());
    pencere->show();
    QSignalSpy okundu(d, &YzSecimDugmesi::okundu);
    QVERIFY(okundu.wait(20000));
    QVERIFY(!d->kayit());
    QVERIFY(!d->cip()->isVisible());
    Json bos = saglayiciKaydi();
    bos.erase("ortaklar");
    kayitVer(bos);
    (void)bekle(d->yukle());
    QCOMPARE(d->etiket()->text(), QStringLiteral("Yapay zekâ bağla"));
    QVERIFY(d->gorunum().uyari);
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "yz_saglayici_durumu"}, {"adet", 1}, {"hata", {{"message", "x"}}}});
    QVERIFY(!bekle(d->yukle()));
    QCOMPARE(d->etiket()->text(), QStringLiteral("Yapay zekâ bağla"));
  }
};

QTEST_MAIN(TstYzSaglayici)
#include "tst_yz_saglayici.moc"
