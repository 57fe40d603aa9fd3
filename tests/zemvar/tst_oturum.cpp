// The session layer against the stand-in: the sign-in paths, the sign-in
// function's failures, device header, restart, fresh tokens, user id,
// headquarters accounts and the sign-out hooks.
#include <qcoro/qcorotimer.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/hatalar.h"
#include "tst_oturum_ortam.h"
#include "zemvar/agac.h"
#include "zemvar/cihaz.h"

namespace {

Json oturumSenaryosu() {
  return Json::parse(R"({
    "ayarlar": {"erisim_suresi_s": 3600},
    "kullanicilar": [
      {"id": "0b8c1d52-7a35-4f0e-9d61-3c2b1a0f9e11", "email": "ali@velnora.test", "sifre": " p ss ", "app_metadata": {}},
      {"id": "1c9d2e63-8b46-4a1f-8e72-4d3c2b1a0f22", "email": "fb@velnora.test", "sifre": "x12345", "app_metadata": {"fb_uid": "abc"}},
      {"id": "2dae3f74-9c57-4b20-9f83-5e4d3c2b1a33", "email": "bos@velnora.test", "sifre": "x12345", "app_metadata": {"fb_uid": ""}},
      {"id": "3ebf4085-ad68-4c31-a094-6f5e4d3c2b44", "email": "merkez@velnora.test", "sifre": "x12345", "app_metadata": {"merkez_hesabi": true}}
    ],
    "rpc": {"topla": {"cevap": 3}},
    "fonksiyonlar": {"giris": [
      {"arguman": {"is": "eposta_coz", "girdi": "905551112233"}, "cevap": {"tamam": true, "eposta": "ali@velnora.test"}},
      {"arguman": {"is": "eposta_coz", "girdi": "12345"}, "cevap": {"tamam": false, "kod": "BULUNAMADI", "mesaj": "Bu numarayla hesap yok."}},
      {"arguman": {"is": "eposta_coz", "girdi": "500"}, "durum": 500, "cevap": null},
      {"arguman": {"is": "yasak"}, "durum": 403, "cevap": {"kod": "YASAK", "mesaj": "Olmaz."}},
      {"arguman": {"is": "metinli"}, "durum": 502, "cevap": "bad gateway"},
      {"arguman": {"is": "bos"}, "cevap": {"tamam": false}},
      {"arguman": {"is": "sayili"}, "cevap": {"tamam": false, "kod": 42, "mesaj": "Kırk iki"}},
      {"arguman": {"is": "gecir"}, "cevap": {"tamam": true}},
      {"arguman": {"is": "sifre_sifirla"}, "cevap": {"tamam": true, "gonderildi": 1}}
    ]}
  })");
}

// The base64url of a JSON text, without padding.
QString b64(const Json &j) {
  // Token segments use this alphabet, with - and _ in place of + and /, and carry no = padding.
  return QString::fromLatin1(
      json::yaz(j).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

// All tests share one environment, o: it is set up once with the scenario and reset before each
// test and each data row. The exact request counts and the signed-out starting state below rely on
// that reset.
class OturumTesti : public QObject {
  Q_OBJECT
  OturumOrtami o;

  // Narrows the recorded requests to one path, in the order they arrived, so index 0 is the first
  // call of that kind in the test.
  Json istekler(const char *parca) { return o.arka->isteklerYolu(QString::fromUtf8(parca)); }
  Json girisFonksiyonlari() { return istekler("/functions/v1/giris"); }
  // Token refreshes arrive at this path as well as sign-ins, so a count here covers both;
  // tazeJetonlar uses this.
  Json girisIstekleri() { return istekler("/auth/v1/token"); }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(o.kur(oturumSenaryosu())); }
  void init() { o.sifirla(); }

  // The address loses its surrounding blanks and tab, but the password must reach the server byte
  // for byte, as a blank may be part of it. An e-mail address goes straight to the token endpoint,
  // without the sign-in function, and one sign-in announces the change once.
  void epostaKirpilirSifreDokunulmaz() {
    QSignalSpy degisti(Oturum::olaylar(), &OturumOlaylari::degisti);
    o.giris("   ali@velnora.test \t", " p ss ");
    QVERIFY(Oturum::acik());
    QCOMPARE(degisti.size(), 1);
    QCOMPARE(degisti.at(0).at(0).toBool(), true);
    const Json g = girisIstekleri();
    QCOMPARE(g.size(), size_t(1));
    JSON_ESIT(g[0]["govde"]["email"], Json("ali@velnora.test"));
    JSON_ESIT(g[0]["govde"]["password"], Json(" p ss "));
    QCOMPARE(girisFonksiyonlari().size(), size_t(0));
    QCOMPARE(Oturum::eposta().value_or(QString()), QStringLiteral("ali@velnora.test"));
  }

  // Anything typed that is not an address is first trimmed and sent to eposta_coz together with
  // the password. The token request then uses the address from that answer, not the typed number.
  void telefonEpostaCozIleCozulur() {
    o.giris(" 905551112233 ", " p ss ");
    QVERIFY(Oturum::acik());
    const Json f = girisFonksiyonlari();
    QCOMPARE(f.size(), size_t(1));
    JSON_ESIT(f[0]["govde"], Json::parse(R"({"is":"eposta_coz","girdi":"905551112233","sifre":" p ss "})"));
    JSON_ESIT(girisIstekleri()[0]["govde"]["email"], Json("ali@velnora.test"));
  }

  // When the number cannot be resolved, the function's own code and message reach the caller, and
  // no token request is made.
  void epostaCozReddiGirisiBitirir() {
    auto h = hataYakala<GirisHatasi>(Oturum::girisYap(QStringLiteral("12345"), QStringLiteral("x")));
    QVERIFY(h);
    QCOMPARE(h->kod, QStringLiteral("BULUNAMADI"));
    QCOMPARE(h->mesaj, QStringLiteral("Bu numarayla hesap yok."));
    QCOMPARE(girisIstekleri().size(), size_t(0));
    QVERIFY(!Oturum::acik());
  }

  void yanlisSifreGeciriBirKezCagirir() {
    auto h = hataYakala<GirisHatasi>(
        Oturum::girisYap(QStringLiteral("ali@velnora.test"), QStringLiteral("yanlis")));
    QVERIFY(h);
    QCOMPARE(h->kod, QStringLiteral("SIFRE"));
    QCOMPARE(h->mesaj, QStringLiteral("E-posta veya şifre hatalı."));
    const Json f = girisFonksiyonlari();
    QCOMPARE(f.size(), size_t(1));
    JSON_ESIT(f[0]["govde"], Json::parse(R"({"is":"gecir","eposta":"ali@velnora.test","sifre":"yanlis"})"));
    QCOMPARE(girisIstekleri().size(), size_t(2));
    // Order: sign-in, carry-over, sign-in.
    const Json hepsi = o.arka->istekler();
    QVERIFY(json::metin(hepsi[0]["yol"]).contains(QLatin1String("/auth/v1/token")));
    QVERIFY(json::metin(hepsi[1]["yol"]).contains(QLatin1String("/functions/v1/giris")));
    QVERIFY(json::metin(hepsi[2]["yol"]).contains(QLatin1String("/auth/v1/token")));
  }

  void kimlikSunucusuHatasiSunucuMesajidir() {
    // The fault is set for one request and the password is right, so a silent retry would succeed
    // and leave no error to catch.
    o.arka->aksaklik({{"durum", 503}, {"govde", "upstream down"}, {"adet", 1}});
    auto h = hataYakala<GirisHatasi>(
        Oturum::girisYap(QStringLiteral("ali@velnora.test"), QStringLiteral(" p ss ")));
    QVERIFY(h);
    QCOMPARE(h->kod, QStringLiteral("SUNUCU"));
    QCOMPARE(h->mesaj, QStringLiteral("Giriş yapılamadı, yeniden deneyin."));
    QCOMPARE(girisFonksiyonlari().size(), size_t(0));  // not invalid credentials: no carry-over
  }

  // With the server stopped, the address path fails at the token request and the phone path at the
  // sign-in function. Both must give AgHatasi, not GirisHatasi, so that callers can tell a lost
  // connection from a refusal.
  void agHatasiAynenGecer() {
    o.arka->durdur();
    std::exception_ptr baska;
    auto h = hataYakala<AgHatasi>(
        Oturum::girisYap(QStringLiteral("ali@velnora.test"), QStringLiteral(" p ss ")), &baska);
    QVERIFY(h);
    auto f = hataYakala<AgHatasi>(Oturum::girisYap(QStringLiteral("905551112233"), QStringLiteral(" p ss ")));
    QVERIFY(f);
    QVERIFY(o.arkaYenidenBaslat());
  }

  // An object body with kod and mesaj supplies both texts, even when kod is a number: 42 becomes
  // "42". A null or plain-text body gives SUNUCU with the HTTP status in the message. A successful
  // reply with tamam false and no details gives SUNUCU without a status.
  void girisFonksiyonuHatalari_data() {
    QTest::addColumn<QString>("is");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("http-500-ayrintisiz") << "eposta_coz"
                                         << "SUNUCU"
                                         << "Sunucu hatası (HTTP 500), yeniden deneyin.";
    QTest::newRow("http-403-ayrintili") << "yasak"
                                        << "YASAK"
                                        << "Olmaz.";
    QTest::newRow("http-502-metin") << "metinli"
                                    << "SUNUCU"
                                    << "Sunucu hatası (HTTP 502), yeniden deneyin.";
    QTest::newRow("tamam-yok") << "bos"
                               << "SUNUCU"
                               << "Sunucu hatası, yeniden deneyin.";
    QTest::newRow("sayi-kod") << "sayili"
                              << "42"
                              << "Kırk iki";
  }
  void girisFonksiyonuHatalari() {
    QFETCH(QString, is);
    QFETCH(QString, kod);
    QFETCH(QString, mesaj);
    Json govde = Json::object();
    govde["is"] = json::ss(is);
    // Several scenario entries share eposta_coz; the input "500" selects the one that answers with
    // HTTP 500.
    if (is == QLatin1String("eposta_coz")) govde["girdi"] = "500";
    auto h = hataYakala<GirisHatasi>(Oturum::fonksiyon(govde));
    QVERIFY(h);
    QCOMPARE(h->kod, kod);
    QCOMPARE(h->mesaj, mesaj);
  }

  // Both inputs are trimmed, but an address is sent as "eposta" and anything else as "girdi",
  // which leaves the lookup to the server.
  void sifreSifirlama_data() {
    QTest::addColumn<QString>("girdi");
    QTest::addColumn<QString>("govde");
    QTest::newRow("eposta") << "  a@b.test "
                            << R"({"is":"sifre_sifirla","eposta":"a@b.test"})";
    QTest::newRow("telefon") << " 5551 "
                             << R"({"is":"sifre_sifirla","girdi":"5551"})";
  }
  void sifreSifirlama() {
    QFETCH(QString, girdi);
    QFETCH(QString, govde);
    const Json cevap = bekle(Oturum::sifreSifirla(girdi));
    JSON_ESIT(cevap["gonderildi"], Json(1));
    JSON_ESIT(girisFonksiyonlari()[0]["govde"], Json::parse(govde.toStdString()));
  }

  // Database calls carry the device id, while sign-in and function calls must not. One request of
  // each kind is made first, so that index 0 exists in all three lists.
  void cihazBasligiVeritabaniIsteklerinde() {
    o.giris("ali@velnora.test", " p ss ");
    bekle(Agac::rpc(QStringLiteral("topla")));
    bekle(Oturum::sifreSifirla(QStringLiteral("a@b.test")));
    const Json rpc = istekler("/rest/v1/rpc/topla");
    QCOMPARE(baslikDegeri(rpc[0], "x-cihaz"), Cihaz::kimlik().toUtf8());
    // Without this, an empty id would match an empty header and the comparison above would prove
    // nothing.
    QVERIFY(!Cihaz::kimlik().isEmpty());
    QVERIFY(!baslikVar(girisIstekleri()[0], "x-cihaz"));
    QVERIFY(!baslikVar(girisFonksiyonlari()[0], "x-cihaz"));
  }

  void yenidenBaslayincaOturumAcik() {
    o.giris("fb@velnora.test", "x12345");
    // Closes the session layer without signing out, so the stored session stays for the next start
    // to read. The uid check shows that app_metadata was stored too, and the call after it that
    // the restored session works.
    Oturum::kapat();
    QVERIFY(!Oturum::acik());
    o.baslat();
    // Restored during start, before any event runs.
    QVERIFY(Oturum::acik());
    QCOMPARE(Oturum::uid().value_or(QString()), QStringLiteral("abc"));
    JSON_ESIT(bekle(Agac::rpc(QStringLiteral("topla"))), Json(3));
  }

  // A listener is called with the current state during registration, so it needs no separate
  // query. The second one joins after sign-in and gets just true, not the earlier false; the first
  // has seen both.
  void yeniDinleyiciSonDurumuIlkAlir() {
    QList<bool> alinan;
    QObject baglam;
    Oturum::degisimDinle(&baglam, [&alinan](bool a) { alinan << a; });
    QCOMPARE(alinan, QList<bool>{false});
    o.giris("ali@velnora.test", " p ss ");
    QObject ikinci;
    QList<bool> ikinciAlinan;
    Oturum::degisimDinle(&ikinci, [&ikinciAlinan](bool a) { ikinciAlinan << a; });
    QCOMPARE(ikinciAlinan, QList<bool>{true});
    QCOMPARE(alinan, (QList<bool>{false, true}));
  }

  void uid_data() {
    QTest::addColumn<QString>("eposta");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("fb_uid") << "fb@velnora.test"
                            << "abc";
    // An empty fb_uid counts as missing, so the account's own id is used, as in the row without
    // the field.
    QTest::newRow("fb_uid-bos") << "bos@velnora.test"
                                << "2dae3f74-9c57-4b20-9f83-5e4d3c2b1a33";
    QTest::newRow("fb_uid-yok") << "merkez@velnora.test"
                                << "3ebf4085-ad68-4c31-a094-6f5e4d3c2b44";
  }
  void uid() {
    QFETCH(QString, eposta);
    QFETCH(QString, beklenen);
    QVERIFY(!Oturum::uid());
    bekle(Oturum::girisYap(eposta, QStringLiteral("x12345")));
    QCOMPARE(Oturum::uid().value_or(QString()), beklenen);
  }

  // The beklenen column judges the token alone: its amr must be a list with otp and no password
  // entry. The test combines it with the merkez flag, so "merkez-degil" holds true here and still
  // ends as false.
  void sifresizMerkezHesabi_data() {
    QTest::addColumn<bool>("merkez");
    QTest::addColumn<QString>("jeton");
    QTest::addColumn<bool>("beklenen");
    auto jeton = [](const char *amr) {
      return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
             b64(Json::parse(std::string(R"({"sub":"u","amr":)") + amr + "}")) + QStringLiteral(".imza");
    };
    QTest::newRow("yalniz-otp") << true << jeton(R"([{"method":"otp","timestamp":1}])") << true;
    QTest::newRow("sifre-de-var") << true << jeton(R"([{"method":"otp"},{"method":"password"}])") << false;
    QTest::newRow("bos-amr") << true << jeton("[]") << false;
    QTest::newRow("amr-liste-degil") << true << jeton(R"({"method":"otp"})") << false;
    QTest::newRow("merkez-degil") << false << jeton(R"([{"method":"otp"}])") << true;
    QTest::newRow("bozuk-jeton") << true << QStringLiteral("bozuk") << false;
    // The quoted text "x" encodes to Ingi; keeping three characters and adding ! gives Ing!, which
    // is neither valid base64url nor JSON. Such a token must give false, not an exception.
    QTest::newRow("json-olmayan-yuk")
        << true << QStringLiteral("a.") + b64(Json("x")).left(3) + QStringLiteral("!.c") << false;
  }
  void sifresizMerkezHesabi() {
    QFETCH(bool, merkez);
    QFETCH(QString, jeton);
    QFETCH(bool, beklenen);
    // A stored session with this token; restored by the next start.
    Json oturum = Json::object();
    oturum["access_token"] = json::ss(jeton);
    oturum["refresh_token"] = "r";
    // Whole seconds since the epoch, one hour ahead, so the stored token counts as current when
    // the next start reads it.
    oturum["expires_at"] = QDateTime::currentSecsSinceEpoch() + 3600;
    oturum["user"] = {{"id", "u"}, {"app_metadata", {{"merkez_hesabi", merkez}}}};
    // The write must finish before the restart, and the key comes from the client itself, so that
    // the start looks in the same place.
    bekle(o.depo->yaz(Oturum::istemci()->depoAnahtari(), QString::fromUtf8(json::yaz(oturum))));
    o.baslat();
    QVERIFY(Oturum::acik());
    QCOMPARE(Oturum::sifresizMerkezHesabi(), beklenen && merkez);
    // Removes the handmade session and starts again, so that it does not carry over into later
    // tests.
    bekle(o.depo->sil(Oturum::istemci()->depoAnahtari()));
    o.baslat();
  }

  // The headquarters flag alone is not enough; this account has it but signed in with a password.
  void sifreyleGirenMerkezHesabiSifresizDegil() {
    o.giris("merkez@velnora.test", "x12345");
    QVERIFY(!Oturum::sifresizMerkezHesabi());
  }

  // The limit is 120 seconds of remaining life: 119 refreshes, exactly 120 does not, and a token
  // already expired by 5 seconds refreshes too.
  void tazeJetonlar_data() {
    QTest::addColumn<int>("kalanSn");
    QTest::addColumn<bool>("yenilenir");
    QTest::newRow("119") << 119 << true;
    QTest::newRow("120") << 120 << false;
    QTest::newRow("gecmis") << -5 << true;
  }
  void tazeJetonlar() {
    QFETCH(int, kalanSn);
    QFETCH(bool, yenilenir);
    // Signed out there is no pair to return, and the result is empty.
    QVERIFY(!bekle(Oturum::tazeJetonlar()));
    o.giris("ali@velnora.test", " p ss ");
    const OturumKaydi once = *Oturum::istemci()->oturum();
    // The expiry is in seconds and the clock in milliseconds. With an expiry of 1000 and 119
    // seconds left, the clock stands at 881000. It can be set only after sign-in, which supplies
    // the expiry.
    o.sabitSaat = once.bitis * 1000 - qint64(kalanSn) * 1000;
    QSignalSpy yenilendi(Oturum::olaylar(), &OturumOlaylari::jetonYenilendi);
    const auto cift = bekle(Oturum::tazeJetonlar());
    QVERIFY(cift);
    const OturumKaydi simdi = *Oturum::istemci()->oturum();
    QCOMPARE(cift->erisim, simdi.erisim);
    QCOMPARE(cift->yenileme, simdi.yenileme);
    // A refresh adds a second token request, one signal and a new refresh token. Without one, all
    // three stay as they were after sign-in.
    QCOMPARE(girisIstekleri().size(), size_t(yenilenir ? 2 : 1));
    QCOMPARE(yenilendi.size(), yenilenir ? 1 : 0);
    QCOMPARE(simdi.yenileme != once.yenileme, yenilenir);
  }

  void cikisKancalariSirayla() {
    QStringList gunluk;
    auto kanca = [&gunluk](QString ad) -> Oturum::Kanca {
      return [&gunluk, ad]() -> QCoro::Task<> {
        // The inner lambda captures nothing and takes its data as parameters, because a coroutine
        // copies parameters into its frame but leaves captures in the lambda object, which may be
        // gone after the wait.
        return [](QStringList *g, QString a) -> QCoro::Task<> {
          g->append(a + QStringLiteral(" başladı"));
          // The pause exposes overlap: if the hooks ran side by side, "k2 başladı" would come
          // before "k1 bitti".
          co_await QCoro::sleepFor(std::chrono::milliseconds(30));
          g->append(a + QStringLiteral(" bitti"));
        }(&gunluk, ad);
      };
    };
    Oturum::cikistaTemizle().append(kanca(QStringLiteral("k1")));
    Oturum::cikistaTemizle().append(kanca(QStringLiteral("k2")));
    o.giris("ali@velnora.test", " p ss ");
    bekle(Agac::oku(QStringLiteral("a/b")));
    // Confirms that the read left a cached copy, so that its absence after sign-out means
    // something.
    QVERIFY(Agac::_kopya(Agac::_kopyaAnahtari(QStringLiteral("a/b"), nullptr)));

    QObject baglam;
    // Connected after sign-in, so the log holds no "açık". Its last entry shows that the change is
    // announced once both hooks have finished.
    connect(Oturum::olaylar(), &OturumOlaylari::degisti, &baglam,
            [&gunluk](bool a) { gunluk << (a ? QStringLiteral("açık") : QStringLiteral("kapalı")); });
    o.arka->istekleriTemizle();
    bekle(Oturum::cikis());
    QCOMPARE(gunluk, (QStringList{"k1 başladı", "k1 bitti", "k2 başladı", "k2 bitti", "kapalı"}));
    QVERIFY(!Oturum::acik());
    QVERIFY(!Agac::_kopya(Agac::_kopyaAnahtari(QStringLiteral("a/b"), nullptr)));
    QCOMPARE(istekler("/auth/v1/logout").size(), size_t(1));
    QVERIFY(!bekle(o.depo->oku(Oturum::istemci()->depoAnahtari())));
  }

  // A failing hook stops the sign-out at that point: its exception reaches the caller unchanged,
  // the next hook does not run, the session stays open and the server gets no logout request.
  void basarisizKancaCikisiDurdurur() {
    QStringList gunluk;
    Oturum::cikistaTemizle().append([]() -> QCoro::Task<> {
      throw std::runtime_error("temizlik olmadı");
      // Never reached, but it makes the lambda a coroutine, so the exception travels in the task
      // and not out of the call itself.
      co_return;
    });
    Oturum::cikistaTemizle().append([&gunluk]() -> QCoro::Task<> {
      return [](QStringList *g) -> QCoro::Task<> {
        g->append(QStringLiteral("k2"));
        co_return;
      }(&gunluk);
    });
    o.giris("ali@velnora.test", " p ss ");
    std::exception_ptr hata;
    auto h = hataYakala<std::runtime_error>(Oturum::cikis(), &hata);
    QVERIFY(h);
    QCOMPARE(QString::fromUtf8(h->what()), QStringLiteral("temizlik olmadı"));
    QVERIFY(gunluk.isEmpty());
    QVERIFY(Oturum::acik());
    QCOMPARE(istekler("/auth/v1/logout").size(), size_t(0));
    // A throwing hook left in the list would stop later sign-outs as well.
    Oturum::cikistaTemizle().clear();
  }
};

// The QCoreApplication made here gives the awaited timers and network replies an event loop.
QTEST_GUILESS_MAIN(OturumTesti)
#include "tst_oturum.moc"
