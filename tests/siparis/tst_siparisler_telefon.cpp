// The board's phone line with the real call service: the call page runs in
// the browser engine on the loopback server, the token comes from the edge
// function "baglanti" of the stand-in, and a stand-in for the voice SDK
// answers the call. Joining from the pop-up, handing back to the assistant
// (which leaves the call) and leaving by "Ayrıl" are tried as a manager does.
#include <QLabel>
#include <QPushButton>
#include <QWebEngineHistory>
#include <QtTest>

#include "ortak/ses/ses_gorusme.h"
#include "oturumlu_ortam.h"
#include "servis/ses_sdk.h"
#include "servis/yerel_sunucu.h"
#include "siparis/telefon_dugmesi.h"
#include "tst_konusma_sahte.h"

using destek::j;

namespace {

Json siparislerTelefonSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "baglantilarim": {"cevap": [{"tur": "twilio", "durum": "bagli"}]},
      "aramalarim": {"cevap": [{"id": 31, "durum": "caliyor", "baslangic": 1765799990000, "arayan": "0532 1"}]}
    },
    "fonksiyonlar": {
      "baglanti": [{"arguman": {"arama": 31}, "cevap": {"jeton": "j31", "oda": "oda-31"}}, {"cevap": {}}]
    }
  })");
}

// Stand-in for the voice SDK: the call is accepted a moment after connect.
const char *kSahteSdk = R"JS(
window.Twilio = { Device: function (jeton, secenek) {
  window.__jeton = jeton;
  var olaylar = {};
  this.on = function (ad, f) { olaylar[ad] = f; };
  this.destroy = function () {};
  this.connect = function (o) {
    window.__oda = o.params.oda;
    var c = {};
    var arama = { on: function (ad, f) { c[ad] = f; },
                  disconnect: function () { setTimeout(function () { if (c.disconnect) c.disconnect(); }, 0); } };
    setTimeout(function () { if (c.accept) c.accept(); }, 30);
    return Promise.resolve(arama);
  };
} };
)JS";

QPushButton *dugme(QWidget *ic, qint64 arama, const QString &ad) {
  auto *kutu = ic->findChild<QFrame *>(QStringLiteral("arama%1").arg(arama));
  return kutu ? kutu->findChild<QPushButton *>(ad) : nullptr;
}

}  // namespace

class TstSiparislerTelefon : public QObject {
  Q_OBJECT
  OturumluOrtam ortam_;
  std::unique_ptr<QWidget> pencere_;

  QString durum(const TelefonDugmesi &d) const { return d.aramalar()[0].durum; }
  Json istekler() { return ortam_.arka().isteklerYolu(QStringLiteral("/functions/v1/baglanti")); }

 private Q_SLOTS:
  void initTestCase() {
    ortam_.kur(siparislerTelefonSenaryosu(), QStringLiteral("sahip@t.test"));
    SesSunucusu::_ayarla(0, 1500);
    ses_gorusme::_sureler(60000);
    pencere_ = std::make_unique<QWidget>();
    pencere_->resize(800, 600);
    pencere_->show();
  }
  void init() {
    ortam_.hazirla();
    ses_sdk::_icerikAyarla(QByteArray(kSahteSdk));
  }
  void cleanup() {
    bekle(ses_gorusme::gorusmedenAyril());
    ses_gorusme::sonHata()->ayarla(QString());
    ortam_.bitir();
  }
  void cleanupTestCase() {
    pencere_.reset();
    ses_sdk::_icerikAyarla(std::nullopt);
    SesSunucusu::_durdur();
  }

  void katilBirakAyril() {
    auto *d = new TelefonDugmesi(QStringLiteral("KAFE01"), false, pencere_.get(), std::chrono::hours(1));
    std::unique_ptr<TelefonDugmesi> sahip(d);
    QVERIFY(bekleKosul([&] { return d->bagli() && d->aramalar().size() == 1; }));

    // Join the ringing call from the pop-up.
    std::unique_ptr<QWidget> ic(d->icerik(nullptr));
    dugme(ic.get(), 31, QStringLiteral("katil"))->click();
    QVERIFY(bekleKosul(
        [] {
          return ses_gorusme::canliGorusme()->deger() ==
                 std::optional<CanliGorusme>(CanliGorusme{31, "baglandi"});
        },
        90000));
    QVERIFY(bekleKosul([&] { return durum(*d) == QStringLiteral("yonetici"); }));
    QCOMPARE(istekler().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(istekler()[0]["govde"].dump()),
             QStringLiteral(R"({"firma":"KAFE01","arama":31})"));
    QVERIFY(QString::fromStdString(istekler()[0].dump()).contains(QStringLiteral("katil=1")));
    ic.reset(d->icerik(nullptr));
    QVERIFY(ic->findChild<QFrame *>(QStringLiteral("arama31"))
                ->findChild<QLabel *>(QStringLiteral("gorusmedesiniz")));
    QVERIFY(dugme(ic.get(), 31, QStringLiteral("ayril")));

    // Handing the call back to the assistant leaves it here too.
    dugme(ic.get(), 31, QStringLiteral("yzyeBirak"))->click();
    QVERIFY(bekleKosul([&] { return durum(*d) == QStringLiteral("yz"); }, 90000));
    QVERIFY(!ses_gorusme::canliGorusme()->deger());
    QVERIFY(bekleKosul([] { return !ses_gorusme::_sayfa(); }));
    QCOMPARE(istekler().size(), std::size_t(2));
    QVERIFY(istekler()[1]["sorgu"].dump().find("yzyebirak") != std::string::npos);

    // Joined again, "Ayrıl" leaves the call alone: nothing is sent.
    ic.reset(d->icerik(nullptr));
    dugme(ic.get(), 31, QStringLiteral("katil"))->click();
    QVERIFY(bekleKosul(
        [] {
          return ses_gorusme::canliGorusme()->deger() ==
                 std::optional<CanliGorusme>(CanliGorusme{31, "baglandi"});
        },
        90000));
    QVERIFY(bekleKosul([&] { return durum(*d) == QStringLiteral("yonetici"); }));
    ic.reset(d->icerik(nullptr));
    dugme(ic.get(), 31, QStringLiteral("ayril"))->click();
    QVERIFY(
        bekleKosul([] { return !ses_gorusme::canliGorusme()->deger() && !ses_gorusme::_sayfa(); }, 90000));
    QCOMPARE(istekler().size(), std::size_t(3));
    QCOMPARE(durum(*d), QStringLiteral("yonetici"));
  }
};

QTEST_MAIN(TstSiparislerTelefon)
#include "tst_siparisler_telefon.moc"
