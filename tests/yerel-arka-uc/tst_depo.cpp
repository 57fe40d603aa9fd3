// Storage and edge functions of the stand-in, over real HTTP.
#include <QtTest>

#include "yerel_arka_uc.h"

namespace {

// Fixture for the storage and function tests. "belgeler" refuses anonymous writes, and "kucuk"
// caps objects at 4 bytes and admits only image/png. "odeme" is a list: the entry with an
// "arguman" comes first and the one without is the fallback, so {"tutar":5} falls through to the
// second. In "hesap", "kullanici_ekle" names the request fields that hold the new account's
// address and password, and "varsa" is the answer when that account exists.
const char *kDepoSenaryo = R"({
  "kullanicilar": [{"id": "9a7e0000-0000-4000-8000-000000000001", "email": "u@ornek.test", "sifre": "s-1"}],
  "depolar": [
    {"ad": "urun-gorselleri", "acik": true},
    {"ad": "belgeler", "acik": false, "yalniz_kullanici": true},
    {"ad": "kucuk", "acik": true, "en_buyuk_bayt": 4, "izinli_turler": ["image/png"]}
  ],
  "fonksiyonlar": {
    "odeme": [
      {"arguman": {"tutar": 0}, "durum": 422, "cevap": {"hata": "Tutar sıfır olamaz"}},
      {"cevap": {"durum": "tamam", "no": 17}}
    ],
    "patlak": {"durum": 500, "cevap": {"message": "iç hata"}},
    "hesap": {"arguman": {"is": "kayit"}, "cevap": {"tamam": true},
              "kullanici_ekle": {"email": "eposta", "sifre": "sifre",
                                 "varsa": {"durum": 409, "cevap": {"hata": "EPOSTA_VAR"}}}}
  }
})";

// Ten bytes, so over the 4-byte cap of "kucuk". They include CR LF and zero bytes, which shows
// that bodies come back byte for byte; fromHex keeps the zeros that a plain C string would stop
// at.
const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000");

}  // namespace

// Runs every test against one shared server that initTestCase starts and init refills. Uploads
// mostly go through yukle and storage errors through hataBekle, so the error format is stated in
// one place.
class TstDepo : public QObject {
  Q_OBJECT
  std::unique_ptr<YerelArkaUc> sunucu;

  // Sends `veri` as image/png to a path below the object route. `yol` must already be
  // percent-encoded. The headers in `b` are added after the two defaults instead of replacing
  // them, so a test needing another content type calls iste itself.
  HttpYaniti yukle(const QString &yol, const QByteArray &veri,
                   const QList<QPair<QByteArray, QByteArray>> &b = {}, const QByteArray &yontem = "POST") {
    QList<QPair<QByteArray, QByteArray>> basliklar{{"Content-Type", "image/png"},
                                                   {"cache-control", "max-age=3600"}};
    basliklar << b;
    return sunucu->iste(yontem, QStringLiteral("/storage/v1/object/") + yol, veri, basliklar);
  }
  // Storage errors arrive as HTTP 400, with the specific status as a string in the body: a missing
  // object gives HTTP 400, statusCode "404" and code "NoSuchKey". A failed check returns from this
  // helper only; the calling test carries on, already marked as failed.
  static void hataBekle(const HttpYaniti &y, const char *durum, const char *kod) {
    QCOMPARE(y.durum, 400);
    QCOMPARE(y.json()["statusCode"], Json(durum));
    QCOMPARE(y.json()["code"], Json(kod));
    QVERIFY(y.json()["message"].is_string());
    QVERIFY(y.json()["error"].is_string());
  }

 private Q_SLOTS:
  void initTestCase() {
    // If the server does not come up, the failed check here makes Qt Test skip all the test
    // functions.
    sunucu = std::make_unique<YerelArkaUc>(json::ayristir(kDepoSenaryo));
    QVERIFY(sunucu->calisiyor());
  }
  // Qt Test calls this before every test function and every data row, so a test may count only on
  // the scenario and on what it uploaded itself.
  void init() { sunucu->senaryoYukle(json::ayristir(kDepoSenaryo)); }

  void yuklemeVeIndirme() {
    // The path travels encoded and comes back decoded in "Key": %20 is the space and %C4%B1 the
    // UTF-8 form of the dotless i.
    HttpYaniti y = yukle(QStringLiteral("urun-gorselleri/F1/elma%20k%C4%B1rm%C4%B1z%C4%B1.png"), kPng);
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json()["Key"], Json("urun-gorselleri/F1/elma kırmızı.png"));
    QVERIFY(y.json()["Id"].is_string());

    // The plain and the authenticated/ route must return the same bytes and the content type given
    // at upload.
    for (const char *yol :
         {"/storage/v1/object/urun-gorselleri/F1/elma%20k%C4%B1rm%C4%B1z%C4%B1.png",
          "/storage/v1/object/authenticated/urun-gorselleri/F1/elma%20k%C4%B1rm%C4%B1z%C4%B1.png"}) {
      const HttpYaniti i = sunucu->iste("GET", QString::fromLatin1(yol));
      QCOMPARE(i.durum, 200);
      QCOMPARE(i.govde, kPng);
      QCOMPARE(i.baslik("content-type"), QByteArray("image/png"));
    }
    // The public address needs no key.
    const HttpYaniti a = sunucu->iste(
        "GET",
        QStringLiteral("/storage/v1/object/public/urun-gorselleri/F1/elma%20k%C4%B1rm%C4%B1z%C4%B1.png"), {},
        {{"apikey", ""}, {"authorization", ""}});
    QCOMPARE(a.durum, 200);
    QCOMPARE(a.govde, kPng);
  }

  void ikinciYuklemeReddedilir() {
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/a.png"), kPng).durum, 200);
    // Different bytes from the first upload, so the read below can tell a refusal from a silent
    // overwrite.
    HttpYaniti y = yukle(QStringLiteral("urun-gorselleri/a.png"), "yeni");
    hataBekle(y, "409", "KeyAlreadyExists");
    QCOMPARE(y.json()["error"], Json("Duplicate"));
    QCOMPARE(y.json()["message"], Json("The resource already exists"));
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/a.png")).govde, kPng);

    // x-upsert and PUT replace.
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/a.png"), "ikinci", {{"x-upsert", "true"}}).durum, 200);
    // A 200 alone would not show that the content changed. Each replacement has its own text, so
    // the x-upsert and PUT results cannot be confused.
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/a.png")).govde,
             QByteArray("ikinci"));
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/a.png"), "ucuncu", {}, "PUT").durum, 200);
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/a.png")).govde,
             QByteArray("ucuncu"));
  }

  void cokParcaliForm() {
    // Each delimiter line in the body is this value with two more dashes in front, six in all; the
    // header carries it without them.
    const QByteArray sinir = "----velnoraSinir";
    QByteArray govde;
    // An empty line ends a part's headers. The CR LF before the next delimiter belongs to the
    // delimiter, so it must not end up in the stored object.
    govde += "--" + sinir + "\r\nContent-Disposition: form-data; name=\"cacheControl\"\r\n\r\n3600\r\n";
    govde += "--" + sinir +
             "\r\nContent-Disposition: form-data; name=\"\"; filename=\"b.png\"\r\n"
             "Content-Type: image/png\r\n\r\n" +
             kPng + "\r\n";
    // The two trailing dashes mark the end of the form.
    govde += "--" + sinir + "--\r\n";
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/storage/v1/object/urun-gorselleri/b.png"),
                                      govde, {{"Content-Type", "multipart/form-data; boundary=" + sinir}});
    QCOMPARE(y.durum, 200);
    const HttpYaniti i = sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/b.png"));
    // Only the file part is stored, under the part's own content type and not the multipart one of
    // the request.
    QCOMPARE(i.govde, kPng);
    QCOMPARE(i.baslik("content-type"), QByteArray("image/png"));
  }

  void imzaliAdres() {
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/c.png"), kPng).durum, 200);
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/storage/v1/object/sign/urun-gorselleri/c.png"),
                                R"({"expiresIn":60})");
    QCOMPARE(y.durum, 200);
    // The returned address is relative to /storage/v1, which is why every use below puts that
    // prefix back.
    const QString imzali = json::metin(y.json()["signedURL"]);
    QVERIFY(imzali.startsWith(QLatin1String("/object/sign/urun-gorselleri/c.png?token=")));
    // Both credentials are emptied, so the token in the query is all that grants access.
    y = sunucu->iste("GET", QStringLiteral("/storage/v1") + imzali, {},
                     {{"apikey", ""}, {"authorization", ""}});
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.govde, kPng);

    // A token of another object, a damaged token, no token.
    hataBekle(
        sunucu->iste("GET", QStringLiteral("/storage/v1") +
                                QString(imzali).replace(QLatin1String("c.png?"), QLatin1String("d.png?"))),
        "400", "InvalidSignature");
    // The token ends the address, so cutting two characters damages its tail. In the check before
    // this, d.png was never uploaded, yet InvalidSignature is expected: the token is judged before
    // the object is looked up.
    hataBekle(sunucu->iste("GET", QStringLiteral("/storage/v1") + imzali.left(imzali.size() - 2)), "400",
              "InvalidSignature");
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/sign/urun-gorselleri/c.png")).durum, 400);
    // Expired: the stand-in's clock moved past the lifetime.
    sunucu->ayarla(json::ayristir(R"({"saat_farki_s": 120})"));
    // 120 seconds of offset exceed the 60 second lifetime. An intact but expired token has its own
    // code, InvalidJWT.
    hataBekle(sunucu->iste("GET", QStringLiteral("/storage/v1") + imzali), "400", "InvalidJWT");
    // The clock goes back before the next signing requests.
    sunucu->ayarla(json::ayristir(R"({"saat_farki_s": 0})"));

    // A missing object is already refused when signing, not first at download.
    hataBekle(sunucu->iste("POST", QStringLiteral("/storage/v1/object/sign/urun-gorselleri/yok.png"),
                           R"({"expiresIn":60})"),
              "404", "NoSuchKey");
    QCOMPARE(sunucu
                 ->iste("POST", QStringLiteral("/storage/v1/object/sign/urun-gorselleri/c.png"),
                        R"({"expiresIn":0})")
                 .durum,
             400);
  }

  // `yol` is relative to the object route, and `durum` is the statusCode inside the body, since
  // the HTTP status is 400 in every row.
  void hatalar_data() {
    QTest::addColumn<QByteArray>("yontem");
    QTest::addColumn<QString>("yol");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<QByteArray>("durum");
    QTest::addColumn<QByteArray>("kod");
    QTest::newRow("olmayan nesne") << QByteArray("GET") << "urun-gorselleri/yok.png" << QByteArray()
                                   << QByteArray("404") << QByteArray("NoSuchKey");
    QTest::newRow("olmayan kova") << QByteArray("GET") << "kova-yok/a.png" << QByteArray()
                                  << QByteArray("404") << QByteArray("NoSuchBucket");
    QTest::newRow("olmayan kovaya yükleme")
        << QByteArray("POST") << "kova-yok/a.png" << kPng << QByteArray("404") << QByteArray("NoSuchBucket");
    // Through the public route a private bucket is reported just like one that does not exist.
    QTest::newRow("gizli kovanın açık adresi") << QByteArray("GET") << "public/belgeler/a.pdf" << QByteArray()
                                               << QByteArray("404") << QByteArray("NoSuchBucket");
    QTest::newRow("anonim yazamaz") << QByteArray("POST") << "belgeler/a.pdf" << kPng << QByteArray("403")
                                    << QByteArray("AccessDenied");
    // The type is allowed here, so the size, 10 bytes against 4, is the only breach.
    QTest::newRow("çok büyük") << QByteArray("POST") << "kucuk/a.png" << kPng << QByteArray("413")
                               << QByteArray("EntityTooLarge");
    QTest::newRow("olmayanı silme") << QByteArray("DELETE") << "urun-gorselleri/yok.png" << QByteArray()
                                    << QByteArray("404") << QByteArray("NoSuchKey");
  }
  void hatalar() {
    QFETCH(QByteArray, yontem);
    QFETCH(QString, yol);
    QFETCH(QByteArray, govde);
    QFETCH(QByteArray, durum);
    QFETCH(QByteArray, kod);
    // POST rows go through yukle for its content type; the others send no body.
    hataBekle(yontem == "POST" ? yukle(yol, govde)
                               : sunucu->iste(yontem, QStringLiteral("/storage/v1/object/") + yol),
              durum.constData(), kod.constData());
  }

  void izinsizTur() {
    // Two bytes stay under the cap of 4, leaving the type as the only reason to refuse.
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/storage/v1/object/kucuk/a.txt"), "ab",
                                      {{"Content-Type", "text/plain"}});
    hataBekle(y, "415", "InvalidMimeType");
  }

  void kullaniciGizliKovayaYazar() {
    const Json o = sunucu->girisYap(QStringLiteral("u@ornek.test"), QStringLiteral("s-1"));
    const QByteArray yetki = "Bearer " + QByteArray::fromStdString(o["access_token"].get<std::string>());
    // The same upload without a user token is the "anonim yazamaz" row of hatalar, which gets
    // AccessDenied.
    QCOMPARE(yukle(QStringLiteral("belgeler/a.pdf"), "pdf", {{"Authorization", yetki}}).durum, 200);
    // A forged token is refused.
    hataBekle(yukle(QStringLiteral("belgeler/b.pdf"), "pdf", {{"Authorization", yetki + "x"}}), "400",
              "InvalidJWT");
  }

  void silme() {
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/s1.png"), kPng).durum, 200);
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/s2.png"), kPng).durum, 200);
    QCOMPARE(yukle(QStringLiteral("urun-gorselleri/s3.png"), kPng).durum, 200);
    // Bulk delete names the bucket in the path and the objects in the body. hic.png does not exist
    // and is left out of the answer, so the size is 2, not 3; deleting one missing object by its
    // path is an error instead.
    HttpYaniti y = sunucu->iste("DELETE", QStringLiteral("/storage/v1/object/urun-gorselleri"),
                                R"({"prefixes":["s1.png","s2.png","hic.png"]})");
    QCOMPARE(y.durum, 200);
    QCOMPARE(y.json().size(), 2u);
    QCOMPARE(y.json()[0]["name"], Json("s1.png"));
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/s1.png")).durum, 400);
    QCOMPARE(sunucu->iste("DELETE", QStringLiteral("/storage/v1/object/urun-gorselleri/s3.png")).durum, 200);
    QCOMPARE(sunucu->iste("GET", QStringLiteral("/storage/v1/object/urun-gorselleri/s3.png")).durum, 400);
  }

  // `beklenen` is compared as parsed JSON, so spacing plays no part.
  void fonksiyonlar_data() {
    QTest::addColumn<QString>("ad");
    QTest::addColumn<QByteArray>("govde");
    QTest::addColumn<int>("durum");
    QTest::addColumn<QByteArray>("beklenen");
    QTest::newRow("2xx") << "odeme" << QByteArray(R"({"tutar":5})") << 200
                         << QByteArray(R"({"durum":"tamam","no":17})");
    // The extra "not" field shows that "arguman" needs to match only the fields it lists.
    QTest::newRow("gövdeye göre 422") << "odeme" << QByteArray(R"({"tutar":0,"not":"x"})") << 422
                                      << QByteArray(R"({"hata":"Tutar sıfır olamaz"})");
    QTest::newRow("500 gövdesiyle") << "patlak" << QByteArray("{}") << 500
                                    << QByteArray(R"({"message":"iç hata"})");
    QTest::newRow("bilinmeyen")
        << "yok" << QByteArray("{}") << 404
        << QByteArray(R"({"code":"NOT_FOUND","message":"Requested function was not found"})");
    // An empty body cannot match "tutar", so the entry without "arguman" answers.
    QTest::newRow("gövdesiz") << "odeme" << QByteArray() << 200 << QByteArray(R"({"durum":"tamam","no":17})");
  }
  void fonksiyonlar() {
    QFETCH(QString, ad);
    QFETCH(QByteArray, govde);
    QFETCH(int, durum);
    QFETCH(QByteArray, beklenen);
    const HttpYaniti y = sunucu->iste("POST", QStringLiteral("/functions/v1/") + ad, govde);
    QCOMPARE(y.durum, durum);
    QVERIFY(y.baslik("content-type").startsWith("application/json"));
    QCOMPARE(y.json(), json::ayristir(beklenen));
  }

  void fonksiyonHesapAcar() {
    // The address is registered in mixed case and signed in with in lower case; both must mean the
    // same account.
    const QByteArray govde = R"({"is":"kayit","eposta":"Yeni@Ornek.test","sifre":"yeni-sifre"})";
    HttpYaniti y = sunucu->iste("POST", QStringLiteral("/functions/v1/hesap"), govde);
    QCOMPARE(y.durum, 200);
    QVERIFY(sunucu->girisYap(QStringLiteral("yeni@ornek.test"), QStringLiteral("yeni-sifre")).is_object());
    // The same address again: the scenario's "already there" answer.
    y = sunucu->iste("POST", QStringLiteral("/functions/v1/hesap"), govde);
    QCOMPARE(y.durum, 409);
    QCOMPARE(y.json(), json::ayristir(R"({"hata":"EPOSTA_VAR"})"));
    // A wrong password yields null, so the object returned earlier does show that the sent
    // password was stored.
    QVERIFY(sunucu->girisYap(QStringLiteral("yeni@ornek.test"), QStringLiteral("baska")).is_null());
  }

  void fonksiyonYetkisiz() {
    // With authorization present, "{}" would reach the 200 entry of "odeme". Here "code" is a
    // number, unlike the string statusCode of storage.
    const HttpYaniti y =
        sunucu->iste("POST", QStringLiteral("/functions/v1/odeme"), "{}", {{"authorization", ""}});
    QCOMPARE(y.durum, 401);
    QCOMPARE(y.json(), json::ayristir(R"({"code":401,"message":"Missing authorization header"})"));
  }
};

// Runs on a core application without a GUI. The moc include is needed because a Q_OBJECT class is
// defined in this .cpp file.
QTEST_GUILESS_MAIN(TstDepo)
#include "tst_depo.moc"
