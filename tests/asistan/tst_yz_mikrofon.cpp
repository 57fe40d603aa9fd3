// The chat's input panel with the real assistant microphone and the speech
// tests' recognition stand-in in the browser engine: the running transcript
// fills the message field (read-only meanwhile), the finished one goes to the
// assistant as the owner's question, the microphone rests (half transparent) while the
// chat is busy, and the answer is read aloud with "sesli oku".
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QtTest>

#include "asistan/yz_asistan.h"
#include "ortak/ses/ses_mikrofon.h"
#include "oturumlu_ortam.h"
#include "platform/tercihler.h"
#include "servis/konusma.h"
#include "servis/ses.h"
#include "servis/yerel_sunucu.h"
#include "tst_konusma_sahte.h"

using namespace destek;

class TstYzMikrofon : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;
  QTemporaryDir dizin;
  std::unique_ptr<Tercihler> depo;
  std::unique_ptr<QWidget> pencere;

  QWebEnginePage *gizli() { return SesTanima::_gizliSayfa()->sayfa(); }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur(j(R"({
      "kullanicilar":[{"id":"u-1","email":"sahip@t.test","sifre":"sifre123","app_metadata":{}}],
      "agac":{},
      "rpc":{
        "yz_sohbetim":{"cevap":{"mesajlar":[]}},
        "yz_sohbet_yaz":{"bos":true},
        "kanallarim":{"cevap":{"kanallar":{}}},
        "otomatik_durumum":{"cevap":{"acik":false}}
      },
      "fonksiyonlar":{"yz-asistan":[
        {"anahtarlar":["mesajlar"],"cevap":{"metin":"Bugün 14 sipariş var."}},
        {"cevap":{"hazir":true}}
      ]}
    })"),
              QStringLiteral("sahip@t.test"));
    depo = std::make_unique<Tercihler>(dizin.filePath(QStringLiteral("ses.json")));
    Ses::_depoAyarla(depo.get());
    SesSunucusu::_ayarla(0, 1500);
    SesTanima::Sureler s;
    s.hazir = 60000;
    s.gizliTek = 3000;
    s.gizliSurekli = 3000;
    s.okuma = 3000;
    SesTanima::_sureler(s);
    SesTanima::_tarayicilarAyarla({});
    sahteMotoruKur();
  }
  void cleanupTestCase() {
    SesTanima::_sifirla();
    pencere.reset();
    SesSunucusu::_durdur();
  }
  void init() { ortam.hazirla(); }
  void cleanup() {
    pencere.reset();
    ortam.bitir();
  }

  // A new owner taps the microphone and asks aloud.
  void sesleSorulur() {
    pencere = std::make_unique<QWidget>();
    pencere->resize(900, 700);
    auto *l = new QVBoxLayout(pencere.get());
    auto *s = new YzAsistanSayfasi(QStringLiteral("F1"), {}, nullptr, pencere.get());
    l->addWidget(s);
    pencere->show();
    QVERIFY(bekleKosul([s] { return s->sohbetOkundu(); }));
    // The hidden speech page first, then the recogniser's steps.
    bitir(SesTanima::oku(pencere.get(), QString()));
    QVERIFY(SesTanima::_gizliSayfa());
    // The recogniser hears a partial and then a finished phrase and keeps
    // listening until the second tap.
    js(gizli(),
       QStringLiteral("window.__senaryo = {bekle: true, adimlar: [{sonuclar: [['kaç sipariş', false]]}, "
                      "{sonuclar: [['kaç sipariş var', true]]}]}; window.__okumaSayisi = 0;"));
    AsistanMikrofonu *m = s->mikrofon();
    QVERIFY(m->isEnabled());
    m->sesliOkuKutusu()->setChecked(true);
    m->dugme()->click();
    QVERIFY(m->dinliyor());
    // The running transcript stands in the field, which takes no typing meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(
        s->girdi()->isReadOnly() && s->girdi()->text().startsWith(QStringLiteral("kaç sipariş")), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(s->girdi()->text(), QStringLiteral("kaç sipariş var"), 30000);
    m->dugme()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m->dinliyor(), 30000);
    QVERIFY(!s->girdi()->isReadOnly());
    QVERIFY(s->girdi()->text().isEmpty());
    // The finished one was asked; the microphone rests until the answer.
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 2 && !s->durum().mesgul; }));
    QCOMPARE(s->durum().mesajlar[0].metin, QStringLiteral("kaç sipariş var"));
    const Json istekler = ortam.arka().isteklerYolu(QStringLiteral("/functions/v1/yz-asistan"));
    QString sorulan;
    for (const Json &i : istekler)
      if (i["govde"].contains("mesajlar")) sorulan = QString::fromUtf8(json::yaz(i["govde"]["mesajlar"]));
    QCOMPARE(sorulan, QStringLiteral(R"([{"rol":"kullanici","metin":"kaç sipariş var"}])"));
    QVERIFY(!m->dinliyor());

    // With "sesli oku" on, the answer is read aloud; a tap while it is read is
    // not taken, so the next question waits for its end.
    QTRY_COMPARE_WITH_TIMEOUT(js(gizli(), QStringLiteral("window.__okunan")).toString(),
                              QStringLiteral("Bugün 14 sipariş var."), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!m->okuyor(), 30000);
    ortam.arka().cevapAyarla(j(R"({"tur":"fonksiyon","ad":"yz-asistan","anahtarlar":["mesajlar"],
      "cevap":{"metin":"Dün 9 sipariş vardı."}})"));
    js(gizli(), QStringLiteral("window.__senaryo = {adimlar: [{sonuclar: [['ya dün', true]]}]};"));
    // The question is held back a while: the microphone rests meanwhile.
    ortam.arka().aksaklik(Json{{"icerir", "\"ekler\""}, {"gecikme_ms", 4000}, {"adet", 1}});
    m->dugme()->click();
    QVERIFY(bekleKosul([s] { return s->durum().mesgul; }, 30000));
    // Half transparent, and a tap meanwhile starts no listening.
    QCOMPARE(static_cast<QGraphicsOpacityEffect *>(m->dugme()->graphicsEffect())->opacity(), 0.5);
    m->dugme()->click();
    QVERIFY(!m->dinliyor());
    QVERIFY(bekleKosul([s] { return s->durum().mesajlar.size() == 4 && !s->durum().mesgul; }, 30000));
    QTRY_COMPARE_WITH_TIMEOUT(js(gizli(), QStringLiteral("window.__okunan")).toString(),
                              QStringLiteral("Dün 9 sipariş vardı."), 30000);
  }
};

int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication app(argc, argv);
  TstYzMikrofon t;
  return QTest::qExec(&t, argc, argv);
}

#include "tst_yz_mikrofon.moc"
