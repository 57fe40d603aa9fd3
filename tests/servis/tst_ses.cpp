// Event sounds: the synthesised images, the choice rule, the volume rules and
// quiet playback where the machine has no audio output.
#include "platform/tercihler.h"
#include "servis/ses.h"
#include "servis/ses_cikisi.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {
quint32 u32(const QByteArray &b, int o) { return qFromLittleEndian<quint32>(b.constData() + o); }
qint16 ornek(const QByteArray &b, int i) { return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i); }
}  // namespace

class TstSes : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  std::unique_ptr<Tercihler> depo_;


 private Q_SLOTS:
  void init() {
    depo_ = std::make_unique<Tercihler>(dizin_.filePath(QStringLiteral("t%1.json").arg(QRandomGenerator::global()->generate())));
    Ses::_depoAyarla(depo_.get());
  }

  void goruntuBoyu_data() {
    QTest::addColumn<QString>("ses");
    QTest::addColumn<int>("ornekSayisi");
    QTest::newRow("zil") << "zil" << 29768;
    QTest::newRow("bip") << "bip" << 3749;
    QTest::newRow("can") << "can" << 27563;        // ceil(22050 * 1.25)
    QTest::newRow("siren") << "siren" << 25358;    // ceil(22050 * 1.15)
  }
  void goruntuBoyu() {
    QFETCH(QString, ses);
    QFETCH(int, ornekSayisi);
    const QByteArray w = Ses::wav(*Ses::sesTonlari(ses), 0.24);
    QCOMPARE(w.size(), 44 + 2 * ornekSayisi);
    QCOMPARE(w.left(4), QByteArray("RIFF"));
    QCOMPARE(u32(w, 4), quint32(36 + 2 * ornekSayisi));
    QCOMPARE(w.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(w, 24), 22050u);
    QCOMPARE(u32(w, 28), 44100u);
    QCOMPARE(u32(w, 40), quint32(2 * ornekSayisi));
  }

  void ornekDegerleri() {
    // "bip" is a square wave: at sample 1 the phase is 1200/22050 (< 0.5, +1)
    // and the envelope 0.0001 * (P/0.0001)^(tau/0.02).
    const double P = 0.24;
    const QByteArray w = Ses::wav(*Ses::sesTonlari(QStringLiteral("bip")), P);
    QCOMPARE(ornek(w, 0), qint16(std::round(0.0001 * 32767)));  // phase advanced before the sample
    const double tau = 100.0 / 22050;
    const double faz = std::fmod(101 * 1200.0 / 22050, 1.0);
    const double beklenen = (faz < 0.5 ? 1 : -1) * 0.0001 * std::pow(P / 0.0001, tau / 0.02);
    QCOMPARE(ornek(w, 100), qint16(std::round(beklenen * 32767)));
    // After the tone's end only the 0.05 s tail of zeros remains.
    QCOMPARE(ornek(w, 3748), qint16(0));
  }

  void sinirlama() {
    // Overlapping "can" tones at peak 0.7 add beyond +-1: written as +-32767.
    const QByteArray w = Ses::wav(*Ses::sesTonlari(QStringLiteral("can")), 0.7);
    qint16 enKucuk = 0, enBuyuk = 0;
    for (int i = 0; i < (w.size() - 44) / 2; ++i) {
      enKucuk = std::min(enKucuk, ornek(w, i));
      enBuyuk = std::max(enBuyuk, ornek(w, i));
    }
    QCOMPARE(enBuyuk, qint16(32767));
    QVERIFY(enKucuk >= -32767);
    const QByteArray eksi = Ses::wavYaz({-1.0, -2.0, 0.5, 0.000015});
    QCOMPARE(ornek(eksi, 0), qint16(-32767));
    QCOMPARE(ornek(eksi, 1), qint16(-32767));
    QCOMPARE(ornek(eksi, 2), qint16(16384));  // 16383.5 rounds away from zero
  }

  void siren() {
    const QByteArray w = Ses::sirenUret();
    QCOMPARE(w.size(), 44 + 51156);
    QCOMPARE(u32(w, 40), 51156u);
    // In the plateau (0.05 s to 1.05 s) the amplitude is 0.7.
    const int i = 11025;  // 0.5 s
    double faz = 0;
    for (int j = 0; j <= i; ++j) faz = std::fmod(faz + (600 + 900 * (j / 22050.0) / 0.55) / 22050, 1.0);
    QCOMPARE(ornek(w, i), qint16(std::round((2 * faz - 1) * 0.7 * 32767)));
  }

  void secim_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("olay");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("varsayilan") << "{}" << "yeniSiparis" << "melodi";
    QTest::newRow("secilen") << R"({"yeniSiparis":"kapi"})" << "yeniSiparis" << "kapi";
    QTest::newRow("sessiz") << R"({"iptal":"sessiz"})" << "iptal" << "sessiz";
    QTest::newRow("acil sessiz olamaz") << R"({"acil":"sessiz"})" << "acil" << "siren";
    QTest::newRow("acil secilen") << R"({"acil":"can"})" << "acil" << "can";
    QTest::newRow("bilinmeyen ses") << R"({"gecikme":"gong"})" << "gecikme" << "zil";
    QTest::newRow("metin degil") << R"({"kasaUrun":3})" << "kasaUrun" << "bip";
    QTest::newRow("bozuk") << "{bozuk" << "mutfakYeni" << "cift";
    QTest::newRow("nesne degil") << "[1]" << "telefon" << "telefon";
    QTest::newRow("katalogda yok") << "{}" << "baskaOlay" << "zil";
  }
  void secim() {
    QFETCH(QString, kayitli);
    QFETCH(QString, olay);
    QFETCH(QString, beklenen);
    depo_->yaz(QStringLiteral("bildirimSesleri"), kayitli.toStdString());
    QCOMPARE(Ses::secili(olay), beklenen);
  }

  void calma_data() {
    QTest::addColumn<int>("duzey");
    QTest::addColumn<bool>("kapali");
    QTest::addColumn<QString>("olay");
    QTest::addColumn<QString>("secim");
    QTest::addColumn<QString>("anahtar");  // empty: nothing plays
    QTest::newRow("varsayilan duzey") << 80 << false << "gecikme" << "" << "zil|240";
    QTest::newRow("tam duzey") << 100 << false << "kasaUrun" << "" << "bip|300";
    QTest::newRow("35") << 35 << false << "kasaUrun" << "" << "bip|105";
    QTest::newRow("sifir duzey") << 0 << false << "gecikme" << "" << "";
    QTest::newRow("sessiz secim") << 80 << false << "teslim" << "" << "";
    QTest::newRow("kapali") << 80 << true << "yeniSiparis" << "" << "";
    QTest::newRow("kapali acil") << 80 << true << "acil" << "" << "acilSiren";
    QTest::newRow("sifirda acil") << 0 << false << "acil" << "" << "acilSiren";
    QTest::newRow("sifirda acil can") << 0 << false << "acil" << "can" << "can|420";
    QTest::newRow("tam duzey acil can") << 100 << false << "acil" << "can" << "can|700";
    QTest::newRow("150 okunur 100") << 150 << false << "kasaUrun" << "" << "bip|300";
    QTest::newRow("-5 okunur 0") << -5 << false << "kasaUrun" << "" << "";
  }
  void calma() {
    QFETCH(int, duzey);
    QFETCH(bool, kapali);
    QFETCH(QString, olay);
    QFETCH(QString, secim);
    QFETCH(QString, anahtar);
    depo_->yaz(QStringLiteral("bildirimSesDuzeyi"), duzey);
    if (kapali) depo_->yaz(QStringLiteral("bildirimSesleriKapali"), true);
    if (!secim.isEmpty())
      depo_->yaz(QStringLiteral("bildirimSesleri"), Json{{olay.toStdString(), secim.toStdString()}}.dump());
    const int once = Ses::_calinanSayisi();
    Ses::olay(olay);  // never throws, with or without an audio device
    if (anahtar.isEmpty()) {
      QCOMPARE(Ses::_calinanSayisi(), once);
      return;
    }
    QCOMPARE(Ses::_calinanSayisi(), once + 1);
    QCOMPARE(Ses::_sonAnahtar(), anahtar);
    if (anahtar == QLatin1String("acilSiren")) QCOMPARE(Ses::_sonGoruntu().size(), 44 + 51156);
  }

  void zilGoruntusu() {
    Ses::olay(QStringLiteral("gecikme"));
    const QByteArray w = Ses::_sonGoruntu();
    QCOMPARE(Ses::_sonAnahtar(), QStringLiteral("zil|240"));
    QCOMPARE(w.size(), 59580);
    QCOMPARE(u32(w, 4), 59572u);
    QCOMPARE(u32(w, 40), 59536u);
  }

  void kayitlar() {
    QSignalSpy degisim(Ses::degisti(), &SesDegisimi::degisti);
    QCoro::waitFor(Ses::kaydet(QStringLiteral("iptal"), QStringLiteral("kapi")));
    QCOMPARE(Ses::secili(QStringLiteral("iptal")), QStringLiteral("kapi"));
    QCoro::waitFor(Ses::kaydet(QStringLiteral("acil"), QStringLiteral("alarm")));
    QCOMPARE(Ses::secili(QStringLiteral("iptal")), QStringLiteral("kapi"));
    QCoro::waitFor(Ses::duzeyKaydet(140));
    QCOMPARE(Ses::duzey(), 100);
    QCOMPARE(depo_->deger(QStringLiteral("bildirimSesDuzeyi")), Json(100));
    QCoro::waitFor(Ses::kapaliKaydet(true));
    QVERIFY(Ses::kapali());
    QCoro::waitFor(Ses::kapaliKaydet(false));
    QVERIFY(!Ses::kapali());
    QVERIFY(!depo_->varMi(QStringLiteral("bildirimSesleriKapali")));
    QCOMPARE(degisim.count(), 5);
  }

  void bozukSecimUzerineKayit() {
    depo_->yaz(QStringLiteral("bildirimSesleri"), "{bozuk");
    QCoro::waitFor(Ses::kaydet(QStringLiteral("telefon"), QStringLiteral("zil")));
    QCOMPARE(depo_->metin(QStringLiteral("bildirimSesleri")), QStringLiteral(R"({"telefon":"zil"})"));
  }

  void cihazsizSessizceGecer() {
    if (ses_cikisi::cihazVar()) QSKIP("this machine has an audio output");
    QVERIFY(!ses_cikisi::oynat(Ses::sirenUret()));
    QVERIFY(!ses_cikisi::oynat(QByteArray("bozuk")));
  }
};

QTEST_MAIN(TstSes)
#include "tst_ses.moc"
