// Gateway and auth of the stand-in, over real HTTP.
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

// Scenario shared by all the tests. Their expectations repeat its values: the 600-second lifetime,
// the user ids, firmaKodu F1 and the answer "merhaba". A change here must be carried into them.
// The second user has no phone or metadata, so both a full and a minimal user record are covered.
const char *kKimlikSenaryo = R"({
  "ayarlar": {"erisim_suresi_s": 600},
  "kullanicilar": [
    {"id": "0b6c1a52-1d1e-4f0e-9a55-3f1f2f6d7a01", "email": "ali@ornek.test", "sifre": "gizli-1",
     "telefon": "905320000001", "app_metadata": {"firmaKodu": "F1"}, "user_metadata": {"ad": "Ali"}},
    {"id": "0b6c1a52-1d1e-4f0e-9a55-3f1f2f6d7a02", "email": "ayse@ornek.test", "sifre": "gizli-2"}
  ],
  "rpc": {"selam": {"cevap": "merhaba"}},
  "fonksiyonlar": {"yankı": {"cevap": {"tamam": true}}}
})";

// Reads the claims by decoding the middle of the three dot-separated parts as base64url. The
// signature is not checked, so this shows what a token says, not whether the server would accept
// it. Any other number of parts gives a null Json.
Json jetonIcerigi(const QString &jeton) {
  const QStringList p = jeton.split(QLatin1Char('.'));
  if (p.size() != 3) return nullptr;
  return json::ayristir(QByteArray::fromBase64(p[1].toLatin1(), QByteArray::Base64UrlEncoding));
}

// Builds the Authorization value from a login or refresh answer. The answer must hold access_token
// as a string, so pass only the result of a successful call.
QByteArray bearer(const Json &oturum) {
  return "Bearer " + QByteArray::fromStdString(oturum["access_token"].get<std::string>());
}

QByteArray yenilemeGovdesi(const std::string &jeton) {
  Json g = Json::object();
  g["refresh_token"] = jeton;
  return json::yaz(g);
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. All tests talk to the single server held in sunucu.
class TstKimlik : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

 private Q_SLOTS:
  // Runs once before all tests. A failed check here makes Qt Test skip the rest, so no test runs
  // against a server that did not start.
  void initTestCase() {
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kKimlikSenaryo));
    QVERIFY(sunucu->calisiyor());
    QVERIFY(sunucu->anahtar().startsWith(QLatin1String("sb_publishable_")));
  }
  // Runs before every test function and again before every data row, so each one starts by loading
  // the same scenario, whatever sessions or settings the previous one left.
  void init() { sunucu->senaryoYukle(json::ayristir(kKimlikSenaryo)); }

  // An empty mesaj marks a row that should pass the gate, and gecit then checks only the status.
  // The rejected rows cover all four path prefixes: rest, auth, storage and functions.
  void gecit_data() {
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QByteArray>("apikey");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("anahtarsız rest") << "/rest/v1/rpc/selam" << QByteArray() << 401
                                     << "No API key found in request";
    QTest::newRow("yanlış anahtar") << "/rest/v1/rpc/selam" << QByteArray("sb_publishable_yanlis") << 401
                                    << "Invalid API key";
    QTest::newRow("anahtarsız auth") << "/auth/v1/token?grant_type=password" << QByteArray() << 401
                                     << "No API key found in request";
    QTest::newRow("anahtarsız depo") << "/storage/v1/object/x/y" << QByteArray() << 401
                                     << "No API key found in request";
    QTest::newRow("anahtarsız fonksiyon")
        << "/functions/v1/yankı" << QByteArray() << 401 << "No API key found in request";
    // DOGRU is a placeholder that gecit replaces with the server's key. The apikey header is left
    // out in this row, so the 200 can only come from the key in the query string.
    QTest::newRow("sorgu parametresi") << "/rest/v1/rpc/selam?apikey=DOGRU" << QByteArray() << 200 << "";
  }
  // The apikey header is named explicitly even when empty. Other tests do not mention it and still
  // get through, so iste supplies a valid key by default and the empty value is what removes it.
  void gecit() {
    QFETCH(QString, yol);
    QFETCH(QByteArray, apikey);
    QFETCH(int, durum);
    QFETCH(QString, mesaj);
    yol.replace(QLatin1String("DOGRU"), sunucu->anahtar());
    // An empty header value leaves the header out.
    const HttpYaniti y =
        sunucu->iste("POST", yol, "{}", {{"apikey", apikey}, {"authorization", QByteArray()}});
    QCOMPARE(y.durum, durum);
    if (!mesaj.isEmpty()) {
      QCOMPARE(json::metin(y.json()["message"]), mesaj);
      QVERIFY(y.json()["hint"].is_string());
    }
  }

  // The address is sent as ALI@ but the token must carry ali@, so login ignores case and reports
  // the stored spelling. The extra gotrue_meta_security field must not disturb the login.
  void dogruSifre() {
    const HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/auth/v1/token?grant_type=password"),
                     R"({"email":"ALI@ornek.test","password":"gizli-1","gotrue_meta_security":{}})",
                     {{"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.baslik("x-supabase-api-version"), QByteArray("2024-01-01"));
    const Json o = y.json();
    QCOMPARE(o["token_type"], Json("bearer"));
    QCOMPARE(o["expires_in"], Json(600));
    QVERIFY(o["refresh_token"].is_string() && !o["refresh_token"].get<std::string>().empty());
    QCOMPARE(o["user"]["id"], Json("0b6c1a52-1d1e-4f0e-9a55-3f1f2f6d7a01"));
    // The scenario does not list provider. The server adds it to app_metadata, and the next check
    // makes sure the configured firmaKodu survives beside it.
    QCOMPARE(o["user"]["app_metadata"]["provider"], Json("email"));
    QCOMPARE(o["user"]["app_metadata"]["firmaKodu"], Json("F1"));
    QCOMPARE(o["user"]["user_metadata"]["ad"], Json("Ali"));

    const Json j = jetonIcerigi(json::metin(o["access_token"]));
    QCOMPARE(j["sub"], o["user"]["id"]);
    QCOMPARE(j["email"], Json("ali@ornek.test"));
    QCOMPARE(j["role"], Json("authenticated"));
    QCOMPARE(j["aud"], Json("authenticated"));
    // The lifetime comes from the scenario: a token issued at 1000 must expire at 1600. expires_in
    // is this span, while expires_at is the absolute time and must equal exp.
    QCOMPARE(j["exp"].get<qint64>() - j["iat"].get<qint64>(), 600);
    QCOMPARE(o["expires_at"], j["exp"]);
    QCOMPARE(j["amr"][0]["method"], Json("password"));
    QCOMPARE(j["app_metadata"]["firmaKodu"], Json("F1"));
    QVERIFY(j["session_id"].is_string());
  }

  // surumlu decides whether the request carries the API version header, which selects the shape of
  // the error body. The rows mix both shapes.
  void yanlisGiris_data() {
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<bool>("surumlu");
    QTest::addColumn<QString>("kod");
    QTest::newRow("yanlış şifre") << QByteArray(R"({"email":"ali@ornek.test","password":"x"})") << true
                                  << "invalid_credentials";
    // An unknown address must give the same code and text as a wrong password, so the answer does
    // not reveal which accounts exist.
    QTest::newRow("bilinmeyen e-posta")
        << QByteArray(R"({"email":"yok@ornek.test","password":"gizli-1"})") << true << "invalid_credentials";
    QTest::newRow("boş şifre") << QByteArray(R"({"email":"ali@ornek.test","password":""})") << false
                               << "invalid_credentials";
    // gizli-1 is a valid password, but for the other user. This fails if the server looks for the
    // password among all users instead of in the record for the address.
    QTest::newRow("başka kullanıcının şifresi")
        << QByteArray(R"({"email":"ayse@ornek.test","password":"gizli-1"})") << false
        << "invalid_credentials";
    // The body stops after the colon, so parsing fails before any credentials can be compared.
    QTest::newRow("bozuk JSON") << QByteArray(R"({"email":)") << true << "bad_json";
  }
  void yanlisGiris() {
    QFETCH(QByteArray, govde);
    QFETCH(bool, surumlu);
    QFETCH(QString, kod);
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/auth/v1/token?grant_type=password"), govde,
                                      {{"X-Supabase-Api-Version", surumlu ? "2024-01-01" : ""}});
    QCOMPARE(y.durum, 400);
    // The error code header is expected in both shapes, with or without the version header in the
    // request.
    QCOMPARE(y.baslik("x-sb-error-code"), kod.toLatin1());
    const Json g = y.json();
    // With the version header, code is the error name and the text is in message. Without it, code
    // is the number 400, the name moves to error_code and the text to msg.
    if (surumlu) {
      QCOMPARE(json::metin(g["code"]), kod);
      QVERIFY(g["message"].is_string());
    } else {
      QCOMPARE(g["code"], Json(400));
      QCOMPARE(json::metin(g["error_code"]), kod);
      QVERIFY(g["msg"].is_string());
    }
    // The exact text is fixed only for failed credentials. For bad_json it is enough that the text
    // is a string.
    if (kod == QLatin1String("invalid_credentials"))
      QCOMPARE(json::metin(surumlu ? g["message"] : g["msg"]), QStringLiteral("Invalid login credentials"));
  }

  void yenilemeDondurulur() {
    const Json ilk = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    // Stops the test here if login failed, before the tokens are read from the answer.
    QVERIFY(ilk.is_object());
    const std::string eski = ilk["refresh_token"];
    const QString yol = QStringLiteral("/auth/v1/token?grant_type=refresh_token");
    HttpYaniti y =
        sunucu->iste("POST", yol, yenilemeGovdesi(eski), {{"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 200);
    const Json ikinci = y.json();
    QVERIFY(ikinci["refresh_token"] != ilk["refresh_token"]);
    QVERIFY(ikinci["access_token"].is_string());
    // Refreshing replaces both tokens but stays in the same session, so session_id must not
    // change.
    QCOMPARE(jetonIcerigi(json::metin(ikinci["access_token"]))["session_id"],
             jetonIcerigi(json::metin(ilk["access_token"]))["session_id"]);

    // The old refresh token is spent.
    y = sunucu->iste("POST", yol, yenilemeGovdesi(eski), {{"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["code"], Json("refresh_token_already_used"));
    // The new one works once.
    y = sunucu->iste("POST", yol, yenilemeGovdesi(ikinci["refresh_token"]),
                     {{"X-Supabase-Api-Version", "2024-01-01"}});
    // This also shows that replaying the spent token just before did not end the session or cancel
    // its successor.
    QCOMPARE(y.durum, 200);
    // A token that was never issued gets a different code from a spent one, so the server has to
    // remember spent tokens instead of just deleting them.
    y = sunucu->iste("POST", yol, yenilemeGovdesi("uydurma"), {{"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["code"], Json("refresh_token_not_found"));
  }

  void kullanici() {
    const Json o = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    HttpYaniti y = sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {}, {{"Authorization", bearer(o)}});
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json()["id"], o["user"]["id"]);
    QCOMPARE(y.json()["email"], Json("ali@ornek.test"));

    // The empty Authorization value leaves the header out. A missing token gives 401, while the
    // altered token further down gives 403.
    y = sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {},
                     {{"Authorization", ""}, {"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 401);
    QCOMPARE(y.json()["code"], Json("no_authorization"));

    // A token whose payload was changed (another user) fails its signature.
    QStringList p = json::metin(o["access_token"]).split(QLatin1Char('.'));
    Json icerik = jetonIcerigi(json::metin(o["access_token"]));
    icerik["sub"] = "0b6c1a52-1d1e-4f0e-9a55-3f1f2f6d7a02";
    // Only the payload is swapped; the header and signature parts stay as issued. Padding is
    // omitted because tokens use base64url without it, so the rejection comes from the signature
    // and not from a malformed part.
    p[1] = QString::fromLatin1(
        json::yaz(icerik).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    y = sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {},
                     {{"Authorization", "Bearer " + p.join(QLatin1Char('.')).toLatin1()},
                      {"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 403);
    QCOMPARE(y.json()["code"], Json("bad_jwt"));
  }

  // buGecerli tells whether the session that logs out should survive, digeriGecerli whether the
  // same user's second session should. An empty kapsam sends no scope at all and must behave like
  // global.
  void cikis_data() {
    QTest::addColumn<QString>("kapsam");
    QTest::addColumn<bool>("buGecerli");
    QTest::addColumn<bool>("digeriGecerli");
    QTest::newRow("yerel") << "local" << false << true;
    QTest::newRow("genel") << "global" << false << false;
    QTest::newRow("varsayılan genel") << "" << false << false;
    QTest::newRow("diğerleri") << "others" << true << false;
  }
  void cikis() {
    QFETCH(QString, kapsam);
    QFETCH(bool, buGecerli);
    QFETCH(bool, digeriGecerli);
    // Two sessions of one user and one of another are needed to tell the scopes apart: local ends
    // only the first, others only the second, global both.
    const Json bu = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    const Json diger = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    const Json baska = sunucu->girisYap(QStringLiteral("ayse@ornek.test"), QStringLiteral("gizli-2"));
    const QString yol = kapsam.isEmpty() ? QStringLiteral("/auth/v1/logout")
                                         : QStringLiteral("/auth/v1/logout?scope=") + kapsam;
    HttpYaniti y = sunucu->iste("POST", yol, {}, {{"Authorization", bearer(bu)}});
    QCOMPARE(y.durum, 204);
    QVERIFY(y.govde.isEmpty());

    // Tests the access token. It is still far from its 600-second expiry here, so a refusal means
    // that logout ended the session behind it.
    const auto gecerli = [&](const Json &o) {
      return sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {}, {{"Authorization", bearer(o)}}).durum ==
             200;
    };
    // Tests the refresh token. A successful call spends it, so call this only once for each
    // session.
    const auto yenilenir = [&](const Json &o) {
      return sunucu
                 ->iste("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                        yenilemeGovdesi(o["refresh_token"]))
                 .durum == 200;
    };
    QCOMPARE(gecerli(bu), buGecerli);
    QCOMPARE(gecerli(diger), digeriGecerli);
    QVERIFY(gecerli(baska));  // another user's session is never touched
    QCOMPARE(yenilenir(bu), buGecerli);
    QCOMPARE(yenilenir(diger), digeriGecerli);
    QVERIFY(yenilenir(baska));
  }

  // An unknown scope must be refused without ending anything: the same access token still works
  // afterwards.
  void cikisKapsamiGecersiz() {
    const Json o = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/auth/v1/logout?scope=hepsi"), {},
                                      {{"Authorization", bearer(o)}});
    QCOMPARE(y.durum, 400);
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {}, {{"Authorization", bearer(o)}}).durum,
             200);
  }

  void suresiDolmusJeton() {
    // A negative lifetime gives tokens that are expired when issued.
    sunucu->ayarla(json::ayristir(R"({"erisim_suresi_s": -30})"));
    // With a lifetime of -30, a token issued at 1000 expires at 970. Login itself must still
    // succeed, as the setting affects the token and not the password check.
    const Json o = sunucu->girisYap(QStringLiteral("ali@ornek.test"), QStringLiteral("gizli-1"));
    QVERIFY(o.is_object());

    // The same expired token is now sent to three services, and each reports it in its own way:
    // REST with 401 and a code, functions with 401 and a fixed body, auth with 403.
    HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/selam"), "{}", {{"Authorization", bearer(o)}});
    QCOMPARE(y.durum, 401);
    QCOMPARE(y.json()["message"], Json("JWT expired"));
    QVERIFY(QString::fromStdString(y.json()["code"]).startsWith(QLatin1String("PGRST30")));
    QVERIFY(y.baslik("www-authenticate").contains("invalid_token"));

    y = sunucu->iste("POST", QStringLiteral("/functions/v1/yankı"), "{}", {{"Authorization", bearer(o)}});
    QCOMPARE(y.durum, 401);
    // Compares the whole body, so an added or missing field fails the test too.
    QCOMPARE(y.json(), json::ayristir(R"({"code":401,"message":"Invalid JWT"})"));

    y = sunucu->iste("GET", QStringLiteral("/auth/v1/user"), {},
                     {{"Authorization", bearer(o)}, {"X-Supabase-Api-Version", "2024-01-01"}});
    QCOMPARE(y.durum, 403);
    QCOMPARE(y.json()["code"], Json("bad_jwt"));

    // The refresh token still gives a fresh pair once the lifetime is normal again.
    sunucu->ayarla(json::ayristir(R"({"erisim_suresi_s": 600})"));
    y = sunucu->iste("POST", QStringLiteral("/auth/v1/token?grant_type=refresh_token"),
                     yenilemeGovdesi(o["refresh_token"]));
    QCOMPARE(y.durum, 200);
    // bearer reads the refresh answer from y before the new answer is assigned to it, so this call
    // uses the fresh access token.
    y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/selam"), "{}",
                     {{"Authorization", bearer(y.json())}});
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), Json("merhaba"));
  }

  void sahteJeton_data() {
    QTest::addColumn<QByteArray>("jeton");
    QTest::newRow("rastgele metin") << QByteArray("abc.def.ghi");
    // The trailing dot gives this token three parts with an empty signature, so counting parts is
    // not enough to reject it.
    QTest::newRow("imzasız") << QByteArray("eyJhbGciOiJub25lIn0.eyJyb2xlIjoiYXV0aGVudGljYXRlZCJ9.");
    // Has a single dot and therefore no signature part at all.
    QTest::newRow("iki parça") << QByteArray("eyJhbGciOiJIUzI1NiJ9.eyJ9");
  }
  // Each malformed token must be stopped both by REST and by functions. The key is valid here, so
  // the 401 is due to the token alone.
  void sahteJeton() {
    QFETCH(QByteArray, jeton);
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/selam"), "{}",
                                {{"Authorization", "Bearer " + jeton}});
    QCOMPARE(y.durum, 401);
    QCOMPARE(y.json()["code"], Json("PGRST301"));
    y = sunucu->iste("POST", QStringLiteral("/functions/v1/yankı"), "{}",
                     {{"Authorization", "Bearer " + jeton}});
    QCOMPARE(y.durum, 401);
    QCOMPARE(y.json()["message"], Json("Invalid JWT"));
  }

  // Counterpart to the rejected tokens: a valid one from the user without metadata passes and gets
  // the configured answer.
  void kullaniciJetonuIleRpc() {
    const Json o = sunucu->girisYap(QStringLiteral("ayse@ornek.test"), QStringLiteral("gizli-2"));
    const HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/rest/v1/rpc/selam"), "{}", {{"Authorization", bearer(o)}});
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json(), Json("merhaba"));
  }
};

// Supplies main with an event loop but no GUI, so the test needs no display. The moc include below
// is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstKimlik)
#include "tst_kimlik.moc"
