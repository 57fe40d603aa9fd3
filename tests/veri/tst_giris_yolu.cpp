// The sign-in road of a new user on a desktop whose credential store answers
// late, refuses (its question cancelled) or fails, against the stand-in with
// the demo scenario and delayed answers: the sign-in, the account check that
// the session change starts (as the sign-in gate does) while the store still
// holds the answer to the session's write, the device sign-in with its
// secret, and the next start reading what was kept.
#include <QDateTime>
#include <QFile>

#include "anahtarlik_kapisi.h"
#include "oturumlu_ortam.h"
#include "veri/oturum_durumu.h"
#include "zemvar/cihaz.h"

using namespace std::chrono_literals;

class GirisYoluTesti : public QObject {
  Q_OBJECT
  QTemporaryDir dizin_;
  std::unique_ptr<YerelArkaUc> arka_;
  std::unique_ptr<AnahtarlikGizliDepo> depo_;
  Json demo_;

  QString dosya() const { return dizin_.filePath(QStringLiteral("gizli.json")); }

  void baslat(GizliDepo *depo) {
    GizliDepo::ortakAyarla(depo);
    Oturum::Secenekler s;
    s.adres = arka_->adres();
    s.anahtar = arka_->anahtar();
    s.depo = depo;
    bekle(Oturum::baslat(s));
  }

 private Q_SLOTS:
  void initTestCase() {
    // No credential store answers here, whatever runs on this desktop: its
    // answers are those of the rows.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("VELNORA_VERI_DIZINI", dizin_.path().toUtf8());
    demo_ = YerelArkaUc::demoSenaryosu();
    QVERIFY(demo_.is_object());
    arka_ = std::make_unique<YerelArkaUc>(demo_);
    QVERIFY(arka_->calisiyor());
  }

  void cleanup() {
    AnahtarlikGizliDepo::aksaklikAyarla({});
    Oturum::kapat();
    GizliDepo::ortakAyarla(nullptr);
    depo_.reset();
    QFile::remove(dosya());
    arka_->senaryoYukle(demo_);
  }

  void cleanupTestCase() { Oturum::kapat(); }

  void girisYolu_data() {
    QTest::addColumn<Aksaklik>("cevap");  // what the store answers to writes
    QTest::addColumn<bool>("sureDolar");  // the answers come after the operations stopped waiting
    QTest::addColumn<int>("gecikmeMs");   // the stand-in's delay of its next answers
    QTest::addColumn<bool>("saklandi");   // the next start finds the session
    QTest::newRow("geç yanıt") << Aksaklik::Yok << false << 0 << true;
    QTest::newRow("geç yanıt, yavaş sunucu") << Aksaklik::Yok << false << 300 << true;
    QTest::newRow("soru iptal") << Aksaklik::Iptal << false << 300 << false;
    QTest::newRow("anahtarlık hatası") << Aksaklik::Hata << false << 300 << true;
    QTest::newRow("yanıt süre dolduktan sonra") << Aksaklik::Yok << true << 300 << true;
  }

  void girisYolu() {
    QFETCH(Aksaklik, cevap);
    QFETCH(bool, sureDolar);
    QFETCH(int, gecikmeMs);
    QFETCH(bool, saklandi);

    AnahtarlikKapisi kapi;
    int tutulan = 0;
    int gecCevaplar = 0;
    // Reads find an empty store; writes wait at the door, then get the row's answer.
    const auto kanca = [&kapi, &tutulan, &gecCevaplar, cevap](QString islem,
                                                              QString) -> QCoro::Task<Aksaklik> {
      if (islem == QLatin1String("oku")) co_return Aksaklik::Bos;
      if (!kapi.acik) {
        ++tutulan;
        co_await qCoro(&kapi, &AnahtarlikKapisi::acildi);
        ++gecCevaplar;
      }
      co_return cevap;
    };
    AnahtarlikGizliDepo::aksaklikAyarla(kanca, 60000ms);
    depo_ = std::make_unique<AnahtarlikGizliDepo>(
        QStringLiteral("velnora-test-%1").arg(QDateTime::currentMSecsSinceEpoch()),
        std::make_unique<DosyaGizliDepo>(dosya()));
    baslat(depo_.get());
    QVERIFY(!Oturum::acik());
    AnahtarlikGizliDepo::aksaklikAyarla(kanca, sureDolar ? 200ms : 60000ms);

    // The device sign-in hands out a secret, which goes to the store as well.
    arka_->cevapAyarla(Json::parse(R"({"tur": "rpc", "ad": "cihaz_giris",
                                      "cevap": {"durum": "onayli", "sir": "cihaz-sirri"}})"));
    if (gecikmeMs > 0) arka_->aksaklik(Json{{"adet", 6}, {"gecikme_ms", gecikmeMs}});
    arka_->istekleriTemizle();

    std::optional<QCoro::Task<OturumDurumu>> denetim;
    const auto bag = connect(Oturum::olaylar(), &OturumOlaylari::degisti, this, [&denetim](bool acik) {
      if (acik && !denetim) denetim.emplace(OturumDurumu::denetle());
    });
    auto giris = Oturum::girisYap(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QTRY_VERIFY_WITH_TIMEOUT(tutulan >= 1, 30000);  // the session's write waits for the store
    QVERIFY(denetim.has_value());                   // and the account check already runs
    if (!sureDolar) kapi.ac();
    bekle(std::move(giris));
    const OturumDurumu d = bekle(std::move(*denetim));
    disconnect(bag);
    if (sureDolar) {
      // The road went on with the file; the store's answers come now, to nobody.
      QCOMPARE(gecCevaplar, 0);
      kapi.ac();
      QTRY_COMPARE_WITH_TIMEOUT(gecCevaplar, tutulan, 10000);
    }

    QVERIFY(Oturum::acik());
    QVERIFY2(!d.hata, qPrintable(d.hata.value_or(QString())));
    QVERIFY(d.isletme);
    QCOMPARE(d.isletme->kod, QStringLiteral("DEMO01"));
    QCOMPARE(arka_->isteklerYolu(QStringLiteral("/rpc/cihaz_giris")).size(), size_t(1));
    QCOMPARE(depo_->anahtarlikKullaniliyor(), !saklandi);

    // The next start of the program, on whatever was kept.
    const QString uid = Oturum::uid().value_or(QString());
    AnahtarlikGizliDepo::aksaklikAyarla({});
    Oturum::kapat();
    DosyaGizliDepo dosyaDeposu(dosya());
    baslat(&dosyaDeposu);
    QCOMPARE(Oturum::acik(), saklandi);
    QCOMPARE(bekle(dosyaDeposu.oku(Cihaz::sirAnahtari(uid, Cihaz::kimlik()))).has_value(), saklandi);
    Oturum::kapat();
    GizliDepo::ortakAyarla(nullptr);
  }
};

QTEST_GUILESS_MAIN(GirisYoluTesti)
#include "tst_giris_yolu.moc"
