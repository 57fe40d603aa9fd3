// Event sounds: what a listener gets from each sound (its length, its
// loudness, no clipping, silence where the tune pauses), the choice rule, the
// volume rules and quiet playback where the machine has no audio output.
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "bekle.h"
#include "platform/tercihler.h"
#include "servis/ses.h"
#include "servis/ses_cikisi.h"

namespace {
quint32 u32(const QByteArray &b, int o) { return qFromLittleEndian<quint32>(b.constData() + o); }
quint16 u16(const QByteArray &b, int o) { return qFromLittleEndian<quint16>(b.constData() + o); }
int ornekSayisi(const QByteArray &w) { return (int(w.size()) - 44) / 2; }
qint16 ornek(const QByteArray &b, int i) { return qFromLittleEndian<qint16>(b.constData() + 44 + 2 * i); }

// The largest magnitude among the samples [ilk, son).
int tepe(const QByteArray &w, int ilk = 0, int son = -1) {
  if (son < 0) son = ornekSayisi(w);
  int m = 0;
  for (int i = std::max(ilk, 0); i < son; ++i) m = std::max(m, std::abs(int(ornek(w, i))));
  return m;
}
int sn(double saniye) { return int(std::lround(saniye * Ses::ornekHizi)); }

// A sound as the output gets it: played at the stored volume.
QByteArray calinan(const QString &id) {
  Ses::cal(id);
  return Ses::_sonGoruntu();
}
}  // namespace

using Araliklar = QList<QPair<double, double>>;

class TstSes : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  std::unique_ptr<Tercihler> depo_;

 private Q_SLOTS:
  void init() {
    depo_ = std::make_unique<Tercihler>(
        dizin_.filePath(QStringLiteral("t%1.json").arg(QRandomGenerator::global()->generate())));
    Ses::_depoAyarla(depo_.get());
  }

  // Every sound at the default volume (80 %, a peak of 0.24 of full scale):
  // a valid 22050 Hz mono 16-bit image as long as its tones plus a short
  // silent tail, loud enough to hear, never clipped, silent in its pauses,
  // and starting and ending without a click.
  void goruntu_data() {
    QTest::addColumn<QString>("ses");
    QTest::addColumn<double>("sure");       // seconds, tail included
    QTest::addColumn<int>("ustUste");       // most tones sounding at once
    QTest::addColumn<Araliklar>("sessiz");  // pauses between tones
    QTest::newRow("zil") << "zil" << 1.35 << 1 << Araliklar{{0.36, 0.39}, {0.76, 0.79}};
    QTest::newRow("bip") << "bip" << 0.17 << 1 << Araliklar{};
    QTest::newRow("cift") << "cift" << 0.74 << 1 << Araliklar{{0.155, 0.175}, {0.335, 0.355}};
    QTest::newRow("can") << "can" << 1.25 << 2 << Araliklar{};
    QTest::newRow("melodi") << "melodi" << 1.16 << 1 << Araliklar{{0.205, 0.215}};
    QTest::newRow("kapi") << "kapi" << 1.40 << 1 << Araliklar{{0.51, 0.54}};
    QTest::newRow("telefon") << "telefon" << 1.03 << 1 << Araliklar{{0.39, 0.59}};
    QTest::newRow("alarm") << "alarm" << 1.11 << 1 << Araliklar{{0.255, 0.265}};
    QTest::newRow("siren") << "siren" << 1.15 << 1 << Araliklar{};
  }
  void goruntu() {
    QFETCH(QString, ses);
    QFETCH(double, sure);
    QFETCH(int, ustUste);
    QFETCH(Araliklar, sessiz);
    const QByteArray w = calinan(ses);
    QVERIFY(w.size() > 44);
    // A header a player accepts, sizes agreeing with the data.
    QCOMPARE(w.left(4), QByteArray("RIFF"));
    QCOMPARE(w.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u16(w, 20), quint16(1));  // PCM
    QCOMPARE(u16(w, 22), quint16(1));  // mono
    QCOMPARE(u32(w, 24), 22050u);
    QCOMPARE(u16(w, 34), quint16(16));
    QCOMPARE(u32(w, 4), quint32(w.size() - 8));
    QCOMPARE(u32(w, 40), quint32(w.size() - 44));

    const int n = ornekSayisi(w);
    QVERIFY2(std::abs(n - sure * Ses::ornekHizi) <= 2, qPrintable(QString::number(n)));

    const double tamOlcek = 32767;
    const int enBuyuk = tepe(w);
    QVERIFY2(enBuyuk >= 0.8 * 0.24 * tamOlcek, qPrintable(QString::number(enBuyuk)));
    QVERIFY2(enBuyuk <= ustUste * 0.24 * tamOlcek + 1, qPrintable(QString::number(enBuyuk)));
    QVERIFY(enBuyuk < 32767);  // no sample at the limits

    for (const auto &[bas, son] : sessiz)
      QVERIFY2(tepe(w, sn(bas), sn(son)) == 0, qPrintable(QStringLiteral("%1-%2 s").arg(bas).arg(son)));
    // The last 40 ms are silence; the first sample is near silence.
    QCOMPARE(tepe(w, n - sn(0.04)), 0);
    QVERIFY(std::abs(ornek(w, 0)) <= 0.01 * tamOlcek);
  }

  // Louder settings sound louder, in proportion to the level.
  void duzeyOrantili() {
    depo_->yaz(QStringLiteral("bildirimSesDuzeyi"), 100);
    const int tam = tepe(calinan(QStringLiteral("zil")));
    depo_->yaz(QStringLiteral("bildirimSesDuzeyi"), 35);
    const int az = tepe(calinan(QStringLiteral("zil")));
    QVERIFY2(std::abs(double(az) / tam - 0.35) < 0.02,
             qPrintable(QStringLiteral("%1 / %2").arg(az).arg(tam)));
  }

  // The emergency bell at full volume: the overlapping tones go beyond full
  // scale; the samples are held at full scale instead of wrapping round.
  void sinirlama() {
    depo_->yaz(QStringLiteral("bildirimSesDuzeyi"), 100);
    depo_->yaz(QStringLiteral("bildirimSesleri"), Json{{"acil", "can"}}.dump());
    Ses::olay(QStringLiteral("acil"));
    QCOMPARE(Ses::_sonAnahtar(), QStringLiteral("can|700"));
    const QByteArray w = Ses::_sonGoruntu();
    qint16 enKucuk = 0, enBuyuk = 0;
    for (int i = 0; i < ornekSayisi(w); ++i) {
      enKucuk = std::min(enKucuk, ornek(w, i));
      enBuyuk = std::max(enBuyuk, ornek(w, i));
    }
    QCOMPARE(enBuyuk, qint16(32767));
    QVERIFY(enKucuk >= -32767);
    // Held, not wrapped: no jump from one limit to the other between samples.
    for (int i = 1; i < ornekSayisi(w); ++i)
      QVERIFY(std::abs(int(ornek(w, i)) - int(ornek(w, i - 1))) < 32767);
  }

  // The emergency siren: 1.16 s, a steady 0.7 of full scale for its second
  // in the middle, fading in and out, never clipped.
  void siren() {
    Ses::olay(QStringLiteral("acil"));
    QCOMPARE(Ses::_sonAnahtar(), QStringLiteral("acilSiren"));
    const QByteArray w = Ses::_sonGoruntu();
    QCOMPARE(ornekSayisi(w), 25578);
    QCOMPARE(u32(w, 40), 51156u);
    const double tamOlcek = 32767;
    // Each 0.1 s of the plateau reaches nearly 0.7 (a sawtooth sweeps its
    // whole range many times per 0.1 s) and no more.
    for (int k = 1; k < 10; ++k) {
      const double t = k / 10.0;
      const int m = tepe(w, sn(t), sn(t + 0.1));
      QVERIFY2(m >= 0.6 * tamOlcek && m <= 0.7 * tamOlcek + 1,
               qPrintable(QStringLiteral("%1 s: %2").arg(t).arg(m)));
    }
    QVERIFY(tepe(w) <= 0.7 * tamOlcek + 1);
    QVERIFY(tepe(w, 0, sn(0.01)) < 0.05 * tamOlcek);   // fades in
    QVERIFY(tepe(w, ornekSayisi(w) - sn(0.01)) <= 4);  // faded out
  }

  void secim_data() {
    QTest::addColumn<QString>("kayitli");
    QTest::addColumn<QString>("olay");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("varsayilan") << "{}"
                                << "yeniSiparis"
                                << "melodi";
    QTest::newRow("secilen") << R"({"yeniSiparis":"kapi"})"
                             << "yeniSiparis"
                             << "kapi";
    QTest::newRow("sessiz") << R"({"iptal":"sessiz"})"
                            << "iptal"
                            << "sessiz";
    QTest::newRow("acil sessiz olamaz") << R"({"acil":"sessiz"})"
                                        << "acil"
                                        << "siren";
    QTest::newRow("acil secilen") << R"({"acil":"can"})"
                                  << "acil"
                                  << "can";
    QTest::newRow("bilinmeyen ses") << R"({"gecikme":"gong"})"
                                    << "gecikme"
                                    << "zil";
    QTest::newRow("metin degil") << R"({"kasaUrun":3})"
                                 << "kasaUrun"
                                 << "bip";
    QTest::newRow("bozuk") << "{bozuk"
                           << "mutfakYeni"
                           << "cift";
    QTest::newRow("nesne degil") << "[1]"
                                 << "telefon"
                                 << "telefon";
    QTest::newRow("katalogda yok") << "{}"
                                   << "baskaOlay"
                                   << "zil";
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
    QTest::newRow("varsayilan duzey") << 80 << false << "gecikme"
                                      << ""
                                      << "zil|240";
    QTest::newRow("tam duzey") << 100 << false << "kasaUrun"
                               << ""
                               << "bip|300";
    QTest::newRow("35") << 35 << false << "kasaUrun"
                        << ""
                        << "bip|105";
    QTest::newRow("sifir duzey") << 0 << false << "gecikme"
                                 << ""
                                 << "";
    QTest::newRow("sessiz secim") << 80 << false << "teslim"
                                  << ""
                                  << "";
    QTest::newRow("kapali") << 80 << true << "yeniSiparis"
                            << ""
                            << "";
    QTest::newRow("kapali acil") << 80 << true << "acil"
                                 << ""
                                 << "acilSiren";
    QTest::newRow("sifirda acil") << 0 << false << "acil"
                                  << ""
                                  << "acilSiren";
    QTest::newRow("sifirda acil can") << 0 << false << "acil"
                                      << "can"
                                      << "can|420";
    QTest::newRow("tam duzey acil can") << 100 << false << "acil"
                                        << "can"
                                        << "can|700";
    QTest::newRow("150 okunur 100") << 150 << false << "kasaUrun"
                                    << ""
                                    << "bip|300";
    QTest::newRow("-5 okunur 0") << -5 << false << "kasaUrun"
                                 << ""
                                 << "";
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
    bekle(Ses::kaydet(QStringLiteral("iptal"), QStringLiteral("kapi")));
    QCOMPARE(Ses::secili(QStringLiteral("iptal")), QStringLiteral("kapi"));
    bekle(Ses::kaydet(QStringLiteral("acil"), QStringLiteral("alarm")));
    QCOMPARE(Ses::secili(QStringLiteral("iptal")), QStringLiteral("kapi"));
    bekle(Ses::duzeyKaydet(140));
    QCOMPARE(Ses::duzey(), 100);
    QCOMPARE(depo_->deger(QStringLiteral("bildirimSesDuzeyi")), Json(100));
    bekle(Ses::kapaliKaydet(true));
    QVERIFY(Ses::kapali());
    bekle(Ses::kapaliKaydet(false));
    QVERIFY(!Ses::kapali());
    QVERIFY(!depo_->varMi(QStringLiteral("bildirimSesleriKapali")));
    QCOMPARE(degisim.count(), 5);
  }

  void bozukSecimUzerineKayit() {
    depo_->yaz(QStringLiteral("bildirimSesleri"), "{bozuk");
    bekle(Ses::kaydet(QStringLiteral("telefon"), QStringLiteral("zil")));
    QCOMPARE(depo_->metin(QStringLiteral("bildirimSesleri")), QStringLiteral(R"({"telefon":"zil"})"));
  }

  // A store that cannot be written: each save fails with its message and
  // announces no change (the wait ends with the failure instead of hanging).
  void kayitHatasi() {
    const QString klasor = dizin_.filePath(QStringLiteral("klasor.json"));
    QVERIFY(QDir().mkpath(klasor));  // a folder where the file should be
    Tercihler bozuk(klasor);
    Ses::_depoAyarla(&bozuk);
    QSignalSpy degisim(Ses::degisti(), &SesDegisimi::degisti);
    for (auto *gorev : {+[] { return Ses::kaydet(QStringLiteral("iptal"), QStringLiteral("kapi")); },
                        +[] { return Ses::kapaliKaydet(true); }, +[] { return Ses::duzeyKaydet(40); }}) {
      try {
        bekle(gorev());
        QFAIL("kayıt başarılı göründü");
      } catch (const std::runtime_error &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Ses ayarı kaydedilemedi."));
      }
    }
    QCOMPARE(degisim.count(), 0);
    Ses::_depoAyarla(depo_.get());
  }

  void cihazsizSessizceGecer() {
    if (ses_cikisi::cihazVar()) QSKIP("this machine has an audio output");
    QVERIFY(!ses_cikisi::oynat(Ses::sirenUret()));
    QVERIFY(!ses_cikisi::oynat(QByteArray("bozuk")));
  }
};

QTEST_MAIN(TstSes)
#include "tst_ses.moc"
