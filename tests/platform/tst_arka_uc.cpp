// The backend client against the stand-in over loopback: headers, error
// shapes, table queries, sessions (refresh, restore, sign-out), storage and
// edge functions.
#include <QDateTime>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "bekle.h"
#include "platform/arka_uc.h"
#include "platform/arka_uc_ham.h"
#include "platform/gizli_depo.h"
#include "platform/hatalar.h"
#include "yerel_arka_uc.h"

namespace {

const char *kArkaUcEposta = "ali@velnora.test";
const char *kArkaUcSifre = "gizli123";

Json arkaUcSenaryosu() {
  return Json::parse(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [{"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test",
                      "sifre": "gizli123", "app_metadata": {}}],
    "tablolar": {"urunler": [
      {"id": 1, "ad": "a&b=c", "fiyat": 10},
      {"id": 2, "ad": "x,y(z)\u0022q\u0022", "fiyat": 20},
      {"id": 3, "ad": "Çay %20+#", "fiyat": 30},
      {"id": 4, "ad": "düz", "fiyat": 40}
    ]},
    "rpc": {
      "topla": {"cevap": 3},
      "bos_is": {"bos": true},
      "reddet": {"durum": 400, "hata": {"code": "P0001", "message": "Stok yetersiz", "details": "ayrinti", "hint": "ipucu"}}
    },
    "fonksiyonlar": {
      "selam": [{"arguman": {"hata": true}, "durum": 422, "cevap": {"hata": "kötü"}}, {"cevap": {"tamam": true}}],
      "aktarim": {"durum": 401, "cevap": "Invalid JWT", "aktarma_hatasi": true}
    },
    "depolar": [{"ad": "urun-gorselleri", "acik": true}, {"ad": "gizli", "acik": false}]
  })");
}

QByteArray baslik(const Json &istek, const char *ad) {
  const Json b = istek.value("basliklar", Json::object());
  return b.contains(ad) ? QByteArray::fromStdString(b[ad].get<std::string>()) : QByteArray();
}

bool baslikVar(const Json &istek, const char *ad) {
  return istek.value("basliklar", Json::object()).contains(ad);
}

QByteArray indir(const QString &adres) {
  // A manager of the call's own: a static one's network thread would outlive
  // the application and could be woken while the program exits.
  QNetworkAccessManager ag;
  QNetworkReply *c = ag.get(QNetworkRequest(QUrl(adres)));
  QEventLoop d;
  QObject::connect(c, &QNetworkReply::finished, &d, &QEventLoop::quit);
  d.exec();
  const QByteArray govde = c->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200
                               ? c->readAll()
                               : QByteArray("HATA");
  c->deleteLater();
  return govde;
}

}  // namespace

class ArkaUcTesti : public QObject {
  Q_OBJECT

  std::unique_ptr<YerelArkaUc> arka;
  std::unique_ptr<QTemporaryDir> dizin;
  std::unique_ptr<DosyaGizliDepo> depo;
  qint64 kaydirma = 0;
  int saatSoruldu = 0;  // how often a client read its clock (each auto-refresh tick does)

  std::unique_ptr<ArkaUcIstemcisi> yeniIstemci(bool otomatik = false, int aralik = 30000) {
    ArkaUcIstemcisi::Ayarlar a;
    a.adres = arka->adres();
    a.anahtar = arka->anahtar();
    a.depo = depo.get();
    a.otomatikYenileme = otomatik;
    a.yenilemeAraligiMs = aralik;
    a.saat = [this] {
      ++saatSoruldu;
      return QDateTime::currentMSecsSinceEpoch() + kaydirma;
    };
    auto i = std::make_unique<ArkaUcIstemcisi>(a);
    i->cihazKimligiAyarla(QStringLiteral("cihaz-1"));
    return i;
  }

 private Q_SLOTS:
  void initTestCase() {
    arka = std::make_unique<YerelArkaUc>(arkaUcSenaryosu());
    QVERIFY(arka->calisiyor());
  }

  void init() {
    if (!arka->calisiyor()) QVERIFY(arka->baslat());
    arka->senaryoYukle(arkaUcSenaryosu());
    arka->istekleriTemizle();
    dizin = std::make_unique<QTemporaryDir>();
    depo = std::make_unique<DosyaGizliDepo>(dizin->filePath(QStringLiteral("gizli.json")));
    kaydirma = 0;
  }

  void cihazBasligiYalnizVeritabaninda() {
    auto i = yeniIstemci();
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    JSON_ESIT(bekle(i->rpc(QStringLiteral("topla"))), Json(3));
    bekle(i->tablo(QStringLiteral("urunler")).sec(QStringLiteral("id")).getir());
    bekle(i->fonksiyon(QStringLiteral("selam")));
    bekle(i->dosyaYukle(QStringLiteral("urun-gorselleri"), QStringLiteral("b.txt"), "x",
                        QStringLiteral("text/plain")));

    const Json istekler = arka->istekler();
    int veritabani = 0, diger = 0;
    for (const Json &r : istekler) {
      const QString yol = json::metin(r["yol"]);
      if (yol.contains(QLatin1String("/rest/v1/"))) {
        ++veritabani;
        QCOMPARE(baslik(r, "x-cihaz"), QByteArray("cihaz-1"));
      } else {
        ++diger;
        QVERIFY2(!baslikVar(r, "x-cihaz"), qPrintable(yol));
      }
      QCOMPARE(baslik(r, "apikey"), arka->anahtar().toUtf8());
    }
    QCOMPARE(veritabani, 2);
    QCOMPARE(diger, 3);
    // Calls after sign-in carry the user's token, not the key.
    const Json rpcIstegi = arka->isteklerYolu(QStringLiteral("/rpc/topla")).front();
    QCOMPARE(baslik(rpcIstegi, "authorization"), QByteArray("Bearer ") + i->erisimJetonu().toUtf8());
    QVERIFY(i->erisimJetonu() != arka->anahtar());
  }

  void veritabaniHatalari() {
    auto i = yeniIstemci();
    auto yok = hataYakala<VeritabaniHatasi>(i->rpc(QStringLiteral("olmayan_is")));
    QVERIFY(yok);
    QCOMPARE(yok->durum, 404);
    QCOMPARE(yok->kod, QStringLiteral("PGRST202"));

    auto red = hataYakala<VeritabaniHatasi>(i->rpc(QStringLiteral("reddet")));
    QVERIFY(red);
    QCOMPARE(red->durum, 400);
    QCOMPARE(red->kod, QStringLiteral("P0001"));
    QCOMPARE(red->mesaj, QStringLiteral("Stok yetersiz"));
    JSON_ESIT(red->ayrinti, Json("ayrinti"));
    JSON_ESIT(red->ipucu, Json("ipucu"));

    // A procedure without result answers 204: null.
    QVERIFY(bekle(i->rpc(QStringLiteral("bos_is"))).is_null());

    auto sifre = hataYakala<KimlikHatasi>(
        i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QStringLiteral("yanlis")));
    QVERIFY(sifre);
    QCOMPARE(sifre->durum, 400);
    QCOMPARE(sifre->kod, QStringLiteral("invalid_credentials"));
    QVERIFY(!i->oturumVar());
  }

  void gecitHatasiDurumuKodOlur_data() {
    QTest::addColumn<int>("durum");
    for (int d : {502, 503, 504, 520, 524}) QTest::addRow("%d", d) << d;
  }
  void gecitHatasiDurumuKodOlur() {
    QFETCH(int, durum);
    auto i = yeniIstemci();
    arka->aksaklik({{"durum", durum}, {"govde", "<html><body>bad gateway</body></html>"}, {"adet", 1}});
    auto h = hataYakala<VeritabaniHatasi>(i->rpc(QStringLiteral("topla")));
    QVERIFY(h);
    QCOMPARE(h->durum, durum);
    QCOMPARE(h->kod, QString::number(durum));
    // The next call is answered normally.
    JSON_ESIT(bekle(i->rpc(QStringLiteral("topla"))), Json(3));
  }

  void zamanAsimiAgHatasidir() {
    auto i = yeniIstemci();
    arka->aksaklik({{"gecikme_ms", 3000}, {"adet", 1}});
    const qint64 bas = QDateTime::currentMSecsSinceEpoch();
    auto h = hataYakala<AgHatasi>(i->rpc(QStringLiteral("topla"), Json::object(), 300));
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::ZamanAsimi);
    QVERIFY(QDateTime::currentMSecsSinceEpoch() - bas < 2500);
  }

  void kopanBaglantiAgHatasidir() {
    auto i = yeniIstemci();
    arka->aksaklik({{"kopar", true}, {"adet", 3}});
    std::exception_ptr baska;
    auto h = hataYakala<AgHatasi>(i->rpc(QStringLiteral("topla")), &baska);
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::Baglanti);
  }

  void tabloSorgusuDegerleriAynenTasir_data() {
    QTest::addColumn<QString>("deger");
    QTest::addColumn<int>("kimlik");
    QTest::newRow("ve-esit") << QStringLiteral("a&b=c") << 1;
    QTest::newRow("virgul-parantez-tirnak") << QStringLiteral("x,y(z)\"q\"") << 2;
    QTest::newRow("yuzde-arti-kare") << QStringLiteral("Çay %20+#") << 3;
    QTest::newRow("turkce") << QStringLiteral("düz") << 4;
  }
  void tabloSorgusuDegerleriAynenTasir() {
    QFETCH(QString, deger);
    QFETCH(int, kimlik);
    auto i = yeniIstemci();
    const Json satirlar = bekle(i->tablo(QStringLiteral("urunler"))
                                    .sec(QStringLiteral("id, ad"))
                                    .esit(QStringLiteral("ad"), json::ss(deger))
                                    .getir());
    QVERIFY2(satirlar.is_array() && satirlar.size() == 1, satirlar.dump().c_str());
    JSON_ESIT(satirlar[0]["id"], Json(kimlik));
    QCOMPARE(json::metin(satirlar[0]["ad"]), deger);
  }

  void tabloListeSiraAralik() {
    auto i = yeniIstemci();
    Json liste = Json::array({"a&b=c", "x,y(z)\"q\""});
    Json s = bekle(i->tablo(QStringLiteral("urunler"))
                       .sec(QStringLiteral("id"))
                       .icinde(QStringLiteral("ad"), liste)
                       .sirala(QStringLiteral("id"))
                       .getir());
    JSON_ESIT(s, Json::parse(R"([{"id":1},{"id":2}])"));

    s = bekle(i->tablo(QStringLiteral("urunler"))
                  .sec(QStringLiteral("id"))
                  .buyukEsit(QStringLiteral("fiyat"), 20)
                  .sirala(QStringLiteral("fiyat"), false)
                  .sinir(2)
                  .getir());
    JSON_ESIT(s, Json::parse(R"([{"id":4},{"id":3}])"));

    s = bekle(i->tablo(QStringLiteral("urunler"))
                  .sec(QStringLiteral("id"))
                  .esitDegil(QStringLiteral("id"), 3)
                  .sirala(QStringLiteral("id"))
                  .aralik(1, 2)
                  .getir());
    JSON_ESIT(s, Json::parse(R"([{"id":2},{"id":4}])"));

    QVERIFY(bekle(i->tablo(QStringLiteral("urunler")).esit(QStringLiteral("id"), 99).tekVeyaBos()).is_null());
  }

  void suresiDolanJetonCagridanOnceYenilenir() {
    auto i = yeniIstemci();
    QSignalSpy yenilendi(i.get(), &ArkaUcIstemcisi::jetonYenilendi);
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    const QString eski = i->oturum()->yenileme;
    kaydirma = 3600 * 1000LL;  // the token expired an instant ago
    arka->istekleriTemizle();
    JSON_ESIT(bekle(i->rpc(QStringLiteral("topla"))), Json(3));
    const Json istekler = arka->istekler();
    QCOMPARE(istekler.size(), size_t(2));
    QVERIFY(json::metin(istekler[0]["sorgu"]).contains(QLatin1String("grant_type=refresh_token")));
    QCOMPARE(json::metin(istekler[1]["yol"]), QStringLiteral("/rest/v1/rpc/topla"));
    QVERIFY(i->oturum()->yenileme != eski);  // rotated
    QCOMPARE(baslik(istekler[1], "authorization"), QByteArray("Bearer ") + i->erisimJetonu().toUtf8());
    QCOMPARE(yenilendi.size(), 1);
  }

  void esZamanliCagrilarTekYenilemePaylasir() {
    auto i = yeniIstemci();
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    kaydirma = 3600 * 1000LL;
    arka->istekleriTemizle();
    // Three calls at once: the rotated refresh token may be used only once.
    auto a = i->rpc(QStringLiteral("topla"));
    auto b = i->rpc(QStringLiteral("topla"));
    auto c = i->tablo(QStringLiteral("urunler")).sec(QStringLiteral("id")).getir();
    JSON_ESIT(bekle(std::move(a)), Json(3));
    JSON_ESIT(bekle(std::move(b)), Json(3));
    QCOMPARE(bekle(std::move(c)).size(), size_t(4));
    QCOMPARE(arka->isteklerYolu(QStringLiteral("/auth/v1/token")).size(), size_t(1));
    QVERIFY(i->oturumVar());
  }

  void otomatikYenilemeSureAzalinca() {
    auto i = yeniIstemci(true, 40);
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    // Several 40 ms ticks, far from expiry: none may refresh.
    const auto tikler = [this, &i](int adet) {
      const int hedef = saatSoruldu + adet;
      if (!bekleKosul([&] { return saatSoruldu >= hedef; })) return false;
      // A call answered: a refresh started by a tick would have been seen by now.
      return bekle(i->rpc(QStringLiteral("topla"))) == Json(3);
    };
    QVERIFY(tikler(3));
    QCOMPARE(arka->isteklerYolu(QStringLiteral("/auth/v1/token")).size(), size_t(1));

    QSignalSpy yenilendi(i.get(), &ArkaUcIstemcisi::jetonYenilendi);
    QSignalSpy jetonDegisti(i.get(), &ArkaUcIstemcisi::erisimJetonuDegisti);
    QSignalSpy durum(i.get(), &ArkaUcIstemcisi::oturumDegisti);
    // 110 s left: under the 120 s of the tick. Once refreshed, the clock is
    // put back so that the new token is far from expiry again.
    connect(i.get(), &ArkaUcIstemcisi::jetonYenilendi, this, [this] { kaydirma = 0; });
    kaydirma = (3600 - 110) * 1000LL;
    QVERIFY(yenilendi.wait(20000));
    QVERIFY(tikler(3));  // later ticks: no second refresh
    QCOMPARE(yenilendi.size(), 1);
    QCOMPARE(jetonDegisti.size(), 1);
    QCOMPARE(durum.size(), 0);  // a refresh is not a sign-in state change
    QCOMPARE(arka->isteklerYolu(QStringLiteral("/auth/v1/token")).size(), size_t(2));
  }

  void yenidenBaslayinCaOturumGeriGelir() {
    QString jeton;
    {
      auto i = yeniIstemci();
      bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
      jeton = i->erisimJetonu();
    }
    QFile dosya(depo->dosyaYolu());
    QVERIFY(dosya.exists());
    QCOMPARE(dosya.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                    QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(dosya.open(QIODevice::ReadOnly));
    const QByteArray icerik = dosya.readAll();
    QVERIFY(!icerik.contains(kArkaUcSifre));

    auto yeni = yeniIstemci();
    QVERIFY(bekle(yeni->oturumuGeriYukle()));
    QVERIFY(yeni->oturumVar());
    QCOMPARE(yeni->erisimJetonu(), jeton);
    QCOMPARE(yeni->oturum()->eposta(), QString::fromUtf8(kArkaUcEposta));
    JSON_ESIT(bekle(yeni->rpc(QStringLiteral("topla"))), Json(3));
  }

  void suresiDolmusSaklananOturumArkadaYenilenir() {
    {
      auto i = yeniIstemci();
      bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    }
    kaydirma = 4000 * 1000LL;
    auto yeni = yeniIstemci();
    QSignalSpy yenilendi(yeni.get(), &ArkaUcIstemcisi::jetonYenilendi);
    QVERIFY(bekle(yeni->oturumuGeriYukle()));
    QVERIFY(yeni->oturumVar());  // signed in at the first frame
    QVERIFY(yenilendi.wait(5000));
    QVERIFY(yeni->oturumVar());
  }

  void bozukSaklananOturumKapaliBaslar() {
    bekle(depo->yaz(yeniIstemci()->depoAnahtari(), QStringLiteral("{\"access_token\": 5")));
    auto i = yeniIstemci();
    QVERIFY(!bekle(i->oturumuGeriYukle()));
    QVERIFY(!i->oturumVar());
    QCOMPARE(i->erisimJetonu(), arka->anahtar());
  }

  void reddedilenYenilemeOturumuKapatir() {
    auto i = yeniIstemci();
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    QSignalSpy durum(i.get(), &ArkaUcIstemcisi::oturumDegisti);
    // The backend forgets the session: the refresh token is refused.
    arka->senaryoYukle(arkaUcSenaryosu());
    kaydirma = 3700 * 1000LL;
    auto h = hataYakala<KimlikHatasi>(i->yenile());
    QVERIFY(h);
    QCOMPARE(h->durum, 400);
    QVERIFY(!i->oturumVar());
    QCOMPARE(durum.size(), 1);
    QCOMPARE(durum.at(0).at(0).toBool(), false);
    QVERIFY(!bekle(depo->oku(i->depoAnahtari())));
  }

  void cikisSunucuYoksaDaYereldeBiter() {
    auto i = yeniIstemci();
    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    const QString jeton = i->erisimJetonu();
    bekle(i->cikis());
    const Json cikis = arka->isteklerYolu(QStringLiteral("/auth/v1/logout"));
    QCOMPARE(cikis.size(), size_t(1));
    QCOMPARE(baslik(cikis[0], "authorization"), QByteArray("Bearer ") + jeton.toUtf8());
    QVERIFY(!i->oturumVar());
    QVERIFY(!bekle(depo->oku(i->depoAnahtari())));

    bekle(i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    arka->durdur();
    QSignalSpy durum(i.get(), &ArkaUcIstemcisi::oturumDegisti);
    bekle(i->cikis());
    QVERIFY(!i->oturumVar());
    QCOMPARE(durum.size(), 1);
    QVERIFY(!bekle(depo->oku(i->depoAnahtari())));
  }

  void depoIslemleri() {
    auto i = yeniIstemci();
    const QString kova = QStringLiteral("urun-gorselleri");
    const QByteArray veri("\x89PNG resim", 10);
    bekle(i->dosyaYukle(kova, QStringLiteral("/urun/1 a.png"), veri, QStringLiteral("image/png"),
                        QStringLiteral("31536000")));
    const Json yukleme = arka->isteklerYolu(QStringLiteral("/storage/v1/object/")).back();
    QCOMPARE(baslik(yukleme, "cache-control"), QByteArray("max-age=31536000"));
    QCOMPARE(baslik(yukleme, "x-upsert"), QByteArray("false"));
    QCOMPARE(baslik(yukleme, "content-type"), QByteArray("image/png"));

    auto ayni = hataYakala<DepoHatasi>(
        i->dosyaYukle(kova, QStringLiteral("urun/1 a.png"), veri, QStringLiteral("image/png")));
    QVERIFY(ayni);
    QCOMPARE(ayni->durum, 409);
    QCOMPARE(ayni->kod, QStringLiteral("KeyAlreadyExists"));

    bekle(i->dosyaYukle(kova, QStringLiteral("urun/1 a.png"), "yeni", QStringLiteral("text/plain"),
                        QStringLiteral("60"), true));
    QCOMPARE(bekle(i->dosyaIndir(kova, QStringLiteral("urun/1 a.png"))), QByteArray("yeni"));
    QCOMPARE(indir(i->genelAdres(kova, QStringLiteral("urun/1 a.png"))), QByteArray("yeni"));
    const QString imzali = bekle(i->imzaliAdres(kova, QStringLiteral("urun/1 a.png"), 60));
    QVERIFY(imzali.startsWith(arka->adres() + QStringLiteral("/storage/v1/object/sign/")));
    QCOMPARE(indir(imzali), QByteArray("yeni"));

    bekle(i->dosyalariSil(kova, {QStringLiteral("urun/1 a.png")}));
    auto yok = hataYakala<DepoHatasi>(i->dosyaIndir(kova, QStringLiteral("urun/1 a.png")));
    QVERIFY(yok);
    QCOMPARE(yok->durum, 404);

    arka->istekleriTemizle();
    auto kacak = hataYakala<DepoHatasi>(
        i->dosyaYukle(kova, QStringLiteral("urun/../../x"), veri, QStringLiteral("image/png")));
    QVERIFY(kacak);
    QCOMPARE(kacak->kod, QStringLiteral("InvalidKey"));
    QCOMPARE(arka->istekler().size(), size_t(0));
  }

  void fonksiyonlar() {
    auto i = yeniIstemci();
    JSON_ESIT(bekle(i->fonksiyon(QStringLiteral("selam"), Json::object(),
                                 {{QStringLiteral("a"), QStringLiteral("1&2")}})),
              Json::parse(R"({"tamam":true})"));
    QVERIFY(json::metin(arka->isteklerYolu(QStringLiteral("/functions/v1/selam")).back()["sorgu"])
                .contains(QLatin1String("a=1&2")));

    auto h =
        hataYakala<FonksiyonHatasi>(i->fonksiyon(QStringLiteral("selam"), Json::parse(R"({"hata":true})")));
    QVERIFY(h);
    QCOMPARE(h->durum, 422);
    JSON_ESIT(h->ayrinti, Json::parse(R"({"hata":"kötü"})"));
    QVERIFY(!h->aktarimHatasi);

    auto a = hataYakala<FonksiyonHatasi>(i->fonksiyon(QStringLiteral("aktarim")));
    QVERIFY(a);
    QVERIFY(a->aktarimHatasi);
    QCOMPARE(a->durum, 401);
  }

  // A large answer is decoded in a worker and comes back the same as a small
  // one is, for procedures, table queries and edge functions; several on
  // their way together each get their own. A large list is read in parts cut
  // between its records: commas, brackets and quotes inside texts and nested
  // values must not cut it.
  void buyukCevapArkadaCozulur_data() {
    QTest::addColumn<QString>("tur");
    QTest::addColumn<int>("adet");
    QTest::addColumn<bool>("arkada");
    for (const char *t : {"rpc", "tablo", "fonksiyon"}) {
      QTest::addRow("%s, küçük", t) << QString::fromLatin1(t) << 3 << false;
      QTest::addRow("%s, büyük", t) << QString::fromLatin1(t) << 2000 << true;
    }
  }
  void buyukCevapArkadaCozulur() {
    QFETCH(QString, tur);
    QFETCH(int, adet);
    QFETCH(bool, arkada);
    auto satirlar = [](int n, int tohum) {
      Json l = Json::array();
      for (int k = 0; k < n; ++k)
        l.push_back(Json{{"id", k + tohum},
                         {"ad", "Ürün " + std::to_string(k)},
                         {"fiyat", 12.5 + k},
                         {"not", "Domates, biber; \"acılı\" \u00e7"},
                         {"ekler", Json::array({"a,b", Json{{"x", "],[{\\\"}"}}, Json::array({1, 2})})}});
      return l;
    };
    Json s = arkaUcSenaryosu();
    s["tablolar"]["buyuk"] = satirlar(adet, 0);
    for (int n = 0; n < 3; ++n) {
      const std::string ad = "liste" + std::to_string(n);
      s["rpc"][ad] = Json{{"cevap", satirlar(adet, 100000 * n)}};
      s["fonksiyonlar"][ad] = Json{{"cevap", satirlar(adet, 100000 * n)}};
    }
    arka->senaryoYukle(s);
    auto i = yeniIstemci();
    const int once = arka_uc_ham::_arkadaCozulen();
    if (tur == QLatin1String("tablo")) {
      JSON_ESIT(bekle(i->tablo(QStringLiteral("buyuk")).getir()), satirlar(adet, 0));
      QCOMPARE(arka_uc_ham::_arkadaCozulen() - once, arkada ? 1 : 0);
      return;
    }
    // Three calls on their way together.
    std::vector<QCoro::Task<Json>> cagrilar;
    for (int n = 0; n < 3; ++n) {
      const QString ad = QStringLiteral("liste") + QString::number(n);
      cagrilar.push_back(tur == QLatin1String("rpc") ? i->rpc(ad) : i->fonksiyon(ad));
    }
    for (int n = 0; n < 3; ++n) JSON_ESIT(bekle(std::move(cagrilar[n])), satirlar(adet, 100000 * n));
    QCOMPARE(arka_uc_ham::_arkadaCozulen() - once, arkada ? 3 : 0);
  }

  void sunucuYokkenAgHatasi() {
    auto i = yeniIstemci();
    arka->durdur();
    auto h = hataYakala<AgHatasi>(i->rpc(QStringLiteral("topla")));
    QVERIFY(h);
    QCOMPARE(h->tur, AgHatasi::Tur::Baglanti);
    auto g = hataYakala<AgHatasi>(
        i->sifreyleGiris(QString::fromUtf8(kArkaUcEposta), QString::fromUtf8(kArkaUcSifre)));
    QVERIFY(g);
    QVERIFY(arka->baslat());
  }

  void depoAnahtariIlkEtiket() {
    ArkaUcIstemcisi::Ayarlar a;
    a.adres = QStringLiteral("https://abcdefgh.supabase.co/");
    a.otomatikYenileme = false;
    QCOMPARE(ArkaUcIstemcisi(a).depoAnahtari(), QStringLiteral("sb-abcdefgh-auth-token"));
  }
};

QTEST_GUILESS_MAIN(ArkaUcTesti)
#include "tst_arka_uc.moc"
