// The demo's writes of the settings and the contact boxes as a working
// business: a feature suggestion or a vote, the account's deletion request,
// a problem report, an archive error and a request to be registered on
// delivery platforms, an import from another system and its undoing, a
// contact reminder, a business
// blocked by a courier firm, the couriers' payment calendar and the
// headquarters' own state. What is
// written is what the next read gives back; a write the backend would refuse
// is a clear Turkish message and changes nothing. The calls carry the
// restaurant owner's session, as the program's do.
#include <QtTest>
#include <functional>
#include <map>

#include "demo_sunucusu.h"

// Drives the demo backend through a signed-in session and checks that a write shows up in the next
// read, or that a refusal changes nothing. Most cases are table rows: a read procedure, optional
// preparation calls, the write, and where in the second read the result must stand. The session
// tokens are taken once before the tests and shared by them, while the demo data is renewed before
// each row. The last two tests write nothing: one compares the two ends of a business link, the
// other walks the whole demo data for a person's phone numbers.
class TstDemoHesapYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  QByteArray jeton_, merkezJetonu_;

  // Hands back the raw answer with its status, so a caller can check a refusal as well as a
  // success. It needs jeton_, which initTestCase fills.
  HttpYaniti patron(const QString &ad, const Json &govde) { return sunucu->rpc(ad, govde, jeton_); }
  // A procedure's answer, or the rows of a table for "tablo:<name>" (what a
  // fire-and-forget report leaves).
  Json okunan(const QString &ad, const Json &govde) {
    // The prefix is six characters long, so mid(6) leaves the table's name: "tablo:arsiv_hatalari"
    // asks for "tablo?ad=arsiv_hatalari". The arguments in govde are not used on this road.
    if (ad.startsWith(QLatin1String("tablo:")))
      return sunucu->denetim("GET", QStringLiteral("tablo?ad=") + ad.mid(6));
    const HttpYaniti y = patron(ad, govde);
    // A read that does not answer 200 becomes a text such as "durum 400" instead of stopping here,
    // so the status can be seen in the failure message of whichever check trips over it.
    return y.durum == 200 ? y.json() : Json(QStringLiteral("durum %1").arg(y.durum).toStdString());
  }
  // Picks a value by JSON pointer: "/0/satir" is the field satir of the first row, and an empty
  // pointer is the whole answer. The path is tested first because at() throws on a missing one. A
  // missing path and a stored null both come back as null.
  static Json isaret(const Json &j, const QByteArray &yol) {
    const Json::json_pointer p(yol.toStdString());
    return j.contains(p) ? j.at(p) : Json();
  }

 private Q_SLOTS:
  // Both sessions serve the whole run, so they have to stay valid after each yeniden(). If a check
  // fails here, QtTest does not run the test functions at all, rather than letting each fail for
  // want of a token.
  void initTestCase() {
    QVERIFY(kur());
    jeton_ = jeton(QStringLiteral("demo@velnora.test"), QStringLiteral("demo1234"));
    QVERIFY(!jeton_.isEmpty());
    merkezJetonu_ = jeton(QStringLiteral("merkez@velnora.test"), QStringLiteral("merkez1234"));
    QVERIFY(!merkezJetonu_.isEmpty());
  }
  // QtTest calls this before each data row, not just once per test function. The rows rely on it:
  // two of them each expect the import they create to get id 102.
  void init() { yeniden(); }

  // `hazirlik` [[procedure, arguments], …] runs first; then the read, the
  // write and the read again. A taken write leaves `deger` at `yol` of the
  // second read (for a map: each of its fields); a refused one answers a
  // message that begins with `onek` and leaves the read as it was.
  void yazilanOkunur_data() {
    // A bare string literal streamed into a row is stored as a QString, so it fits the QString
    // columns. Values for the QByteArray columns must be wrapped in QByteArray(...), or QtTest
    // stops on a type mismatch.
    QTest::addColumn<QString>("okuma");
    QTest::addColumn<QByteArray>("okumaArg");
    QTest::addColumn<QByteArray>("hazirlik");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    // This column also decides which way a row goes: an empty onek means the write must be taken,
    // a filled one that it must be refused. In refused rows yol and deger are left empty and are
    // not looked at.
    QTest::addColumn<QString>("onek");
    const QString oneriler = QStringLiteral("ozellik_onerilerim");
    const QByteArray r1 = R"({"f":"DEMO01"})";
    // The topic is sent as null but expected back as an empty text. "/0" asks for the new
    // suggestion at the head of the list.
    QTest::newRow("oneri") << oneriler << r1 << QByteArray("[]") << "ozellik_oner"
                           << QByteArray(
                                  R"({"f":"DEMO01","metin":"Stokta sesli uyarı","konu":null,"arama":"stok"})")
                           << QByteArray("/0")
                           << QByteArray(R"({"metin":"Stokta sesli uyarı","konu":"","arama":"stok",)"
                                         R"("durum":"inceleniyor"})")
                           << QString();
    QTest::newRow("konuya oy") << oneriler << r1 << QByteArray("[]") << "ozellik_oner"
                               << QByteArray(R"({"f":"DEMO01","metin":"","konu":"Stok sayımı","arama":null})")
                               << QByteArray("/0") << QByteArray(R"({"konu":"Stok sayımı","metin":""})")
                               << QString();
    // With suggestion 12 taken back, 11 must be the first one left.
    QTest::newRow("oy geri alinir") << oneriler << r1 << QByteArray("[]") << "ozellik_onerisini_geri_al"
                                    << QByteArray(R"({"f":"DEMO01","oneri":12})") << QByteArray("/0/id")
                                    << QByteArray("11") << QString();
    // No preparation runs here, so the vote that makes this one the second must already be in the
    // demo data.
    QTest::newRow("ayni konuya ikinci oy")
        << oneriler << r1 << QByteArray("[]") << "ozellik_oner"
        << QByteArray(R"({"f":"DEMO01","metin":"","konu":"Masaya QR ile ödeme","arama":null})")
        << QByteArray() << QByteArray() << "ÖNERİ: ";
    QTest::newRow("bos oneri") << oneriler << r1 << QByteArray("[]") << "ozellik_oner"
                               << QByteArray(R"({"f":"DEMO01","metin":"","konu":null,"arama":null})")
                               << QByteArray() << QByteArray() << "ÖNERİ: ";
    // Suggestion 12 can be taken back by DEMO01 in an earlier row, so here the refusal comes from
    // the business code and not from an unknown id. The read stays on DEMO01, to show that its
    // list still holds the suggestion.
    QTest::newRow("baska isletmenin onerisi")
        << oneriler << r1 << QByteArray("[]") << "ozellik_onerisini_geri_al"
        << QByteArray(R"({"f":"DEMO02","oneri":12})") << QByteArray() << QByteArray() << "ÖNERİ: ";

    // Neither the read nor the write names an account in its arguments; the session alone says
    // whose request it is.
    const QString talep = QStringLiteral("hesap_silme_talebim");
    QTest::newRow("hesap silme talebi")
        << talep << QByteArray("{}") << QByteArray("[]") << "hesabimi_sil"
        << QByteArray(R"({"aciklama":"İşletmeyi kapattım"})") << QByteArray("")
        << QByteArray(R"({"aciklama":"İşletmeyi kapattım"})") << QString();
    // The preparation sends a first request with a null explanation, which must be accepted. The
    // second is then refused although it gives a reason.
    QTest::newRow("ikinci silme talebi")
        << talep << QByteArray("{}") << QByteArray(R"([["hesabimi_sil",{"aciklama":null}]])")
        << "hesabimi_sil" << QByteArray(R"({"aciklama":"Yine"})") << QByteArray() << QByteArray()
        << "HESAP: ";

    const QByteArray sorun =
        R"({"kayit":{"ekran":"windows:DEMO01","hataOzeti":"Yazıcı çıktı vermiyor",)"
        R"("stackTrace":"","telefon":"demo@velnora.test","rol":"patron","cihazModeli":"Windows"}})";
    QTest::newRow("sorun bildirimi")
        << "tablo:sorun_bildirimleri" << QByteArray("{}") << QByteArray("[]") << "sorun_bildir" << sorun
        << QByteArray("/0") << QByteArray(R"({"ekran":"windows:DEMO01","hataOzeti":"Yazıcı çıktı vermiyor"})")
        << QString();
    // replace() edits in place, so it works on a copy and leaves the shared body as it was. Only
    // hataOzeti becomes empty; the other fields still match the accepted row, which pins the
    // refusal on that one field.
    QTest::newRow("bos sorun") << "tablo:sorun_bildirimleri" << QByteArray("{}") << QByteArray("[]")
                               << "sorun_bildir" << QByteArray(sorun).replace("Yazıcı çıktı vermiyor", "")
                               << QByteArray() << QByteArray() << "SORUN: ";
    // The body names no business, yet the stored row must carry DEMO01, so the backend has to take
    // it from the session.
    QTest::newRow("arsiv hatasi") << "tablo:arsiv_hatalari" << QByteArray("{}") << QByteArray("[]")
                                  << "arsiv_hatasi"
                                  << QByteArray(R"({"cihaz":"demo-kasa","hata":"Disk dolu"})")
                                  << QByteArray("/0")
                                  << QByteArray(
                                         R"({"cihaz":"demo-kasa","hata":"Disk dolu","firma":"DEMO01"})")
                                  << QString();

    const QString platform = QStringLiteral("tablo:platform_kayit_talepleri");
    QTest::newRow("platform kaydi") << platform << QByteArray("{}") << QByteArray("[]")
                                    << "platform_kayit_talebi"
                                    << QByteArray(R"({"f":"DEMO01","platformlar":["Getir","Trendyol"],)"
                                                  R"("aciklama":"Hesabımız yok"})")
                                    << QByteArray("/0")
                                    << QByteArray(R"({"firma":"DEMO01","platformlar":["Getir","Trendyol"],)"
                                                  R"("durum":"bekliyor"})")
                                    << QString();
    QTest::newRow("platformsuz kayit")
        << platform << QByteArray("{}") << QByteArray("[]") << "platform_kayit_talebi"
        << QByteArray(R"({"f":"DEMO01","platformlar":[],"aciklama":""})") << QByteArray() << QByteArray()
        << "PLATFORM: ";

    const QString aktarimlar = QStringLiteral("ice_aktarimlarim");
    // One part of an import with two rows. A null aktarim opens a new import, while an id adds the
    // part to an existing one; the rows below swap that field to choose between the two.
    const QByteArray parca =
        R"({"f":"DEMO01","tur":"urunler","satirlar":[{"ad":"Gözleme"},{"ad":"Menemen"}],)"
        R"("aktarim":null,"dosya":"kahvalti.csv","musteri":false})";
    QTest::newRow("ice aktarim") << aktarimlar << r1 << QByteArray("[]") << "ice_aktar" << parca
                                 << QByteArray("/0")
                                 << QByteArray(
                                        R"({"id":102,"tur":"urunler","dosya":"kahvalti.csv","satir":2,)"
                                        R"("geriAlindi":null})")
                                 << QString();
    // The preparation opens import 102 with two rows and the tested write adds the same two under
    // that id, so satir must be 2 + 2 = 4. A count of 2 would mean the second part replaced the
    // first or went elsewhere.
    QTest::newRow("aktarimin ikinci parcasi")
        << aktarimlar << r1 << QByteArray("[[\"ice_aktar\"," + parca + "]]") << "ice_aktar"
        << QByteArray(parca).replace(R"("aktarim":null)", R"("aktarim":102)") << QByteArray("/0/satir")
        << QByteArray("4") << QString();
    // The time of undoing cannot be known beforehand, so "$var" stands for any value that is not
    // null.
    QTest::newRow("aktarim geri alinir")
        << aktarimlar << r1 << QByteArray("[]") << "ice_aktarimi_geri_al"
        << QByteArray(R"({"f":"DEMO01","aktarim":101})") << QByteArray("/0/geriAlindi")
        << QByteArray(R"("$var")") << QString();
    QTest::newRow("bos parca") << aktarimlar << r1 << QByteArray("[]") << "ice_aktar"
                               << QByteArray(parca).replace(R"([{"ad":"Gözleme"},{"ad":"Menemen"}])", "[]")
                               << QByteArray() << QByteArray() << "AKTARIM: ";
    // Import 92 must already be undone in the demo data, as nothing here undoes it first. The next
    // row leans on the same state.
    QTest::newRow("geri alinmis aktarima parca")
        << aktarimlar << r1 << QByteArray("[]") << "ice_aktar"
        << QByteArray(parca).replace(R"("aktarim":null)", R"("aktarim":92)") << QByteArray() << QByteArray()
        << "AKTARIM: ";
    QTest::newRow("ikinci kez geri alma")
        << aktarimlar << r1 << QByteArray("[]") << "ice_aktarimi_geri_al"
        << QByteArray(R"({"f":"DEMO01","aktarim":92})") << QByteArray() << QByteArray() << "AKTARIM: ";
    // Import 101 can be undone by DEMO01 in a row above, so it is the other business's code that
    // must cause this refusal.
    QTest::newRow("baska isletmenin aktarimi")
        << aktarimlar << r1 << QByteArray("[]") << "ice_aktarimi_geri_al"
        << QByteArray(R"({"f":"DEMO02","aktarim":101})") << QByteArray() << QByteArray() << "AKTARIM: ";

    const QString hatirlatmalar = QStringLiteral("iletisim_hatirlatmalarim");
    const QByteArray yeniHatirlatma = R"({"f":"DEMO01","hedef_kod":"MODA-BURGER","hedef_ad":"Moda Burger",)"
                                      R"("kanal":"whatsapp","telefon":"905324101122"})";
    QTest::newRow("hatirlatma") << hatirlatmalar << r1 << QByteArray("[]") << "iletisim_hatirlat"
                                << yeniHatirlatma << QByteArray("/0")
                                << QByteArray(R"({"id":302,"hedefAd":"Moda Burger","kanal":"whatsapp",)"
                                              R"("telefon":"905324101122","sabit":false,"dk":0})")
                                << QString();
    // The empty pointer takes the whole list and "[]" is compared exactly, so 301 has to be the
    // one reminder listed for DEMO01 in the demo data. A further seeded reminder would break this
    // row.
    QTest::newRow("cevap gelen hatirlatma kapanir")
        << hatirlatmalar << r1 << QByteArray("[]") << "iletisim_hatirlatma_kapat"
        << QByteArray(R"({"f":"DEMO01","id":301,"durum":"cevap"})") << QByteArray("") << QByteArray("[]")
        << QString();
    // The preparation adds a reminder before it closes 301, so the list is not empty when the
    // second closing is refused and the comparison would notice a change to the remaining one.
    QTest::newRow("kapali hatirlatma")
        << hatirlatmalar << r1
        << QByteArray(R"([["iletisim_hatirlat",)" + yeniHatirlatma +
                      R"(],["iletisim_hatirlatma_kapat",{"f":"DEMO01","id":301,"durum":"vazgec"}]])")
        << "iletisim_hatirlatma_kapat" << QByteArray(R"({"f":"DEMO01","id":301,"durum":"cevap"})")
        << QByteArray() << QByteArray() << "İLETİŞİM: ";
    QTest::newRow("baska isletmenin hatirlatmasi")
        << hatirlatmalar << r1 << QByteArray("[]") << "iletisim_hatirlatma_kapat"
        << QByteArray(R"({"f":"DEMO02","id":301,"durum":"cevap"})") << QByteArray() << QByteArray()
        << "İLETİŞİM: ";
    QTest::newRow("bilinmeyen kanal") << hatirlatmalar << r1 << QByteArray("[]") << "iletisim_hatirlat"
                                      << QByteArray(yeniHatirlatma).replace("whatsapp", "sms") << QByteArray()
                                      << QByteArray() << "İLETİŞİM: ";
    QTest::newRow("bilinmeyen kapanis")
        << hatirlatmalar << r1 << QByteArray("[]") << "iletisim_hatirlatma_kapat"
        << QByteArray(R"({"f":"DEMO01","id":301,"durum":"tamam"})") << QByteArray() << QByteArray()
        << "İLETİŞİM: ";

    const QString engel = QStringLiteral("isletme_engel_durumum");
    // The target is given by number but the state is read by code, so the row also proves that
    // 100245 is resolved to DEMO01. The next row gives the code itself as the target.
    QTest::newRow("isletme numarasiyla engellenir")
        << engel << QByteArray(R"({"kod":"DEMO01"})") << QByteArray("[]") << "firma_isletme_engelle"
        << QByteArray(R"({"sahip":"HIZLI01","hedef":"100245","sebep":"Ödemeler gecikiyor"})")
        << QByteArray("/engelli") << QByteArray("true") << QString();
    QTest::newRow("isletme koduyla engellenir")
        << engel << QByteArray(R"({"kod":"MODA-BURGER"})") << QByteArray("[]") << "firma_isletme_engelle"
        << QByteArray(R"({"sahip":"HIZLI01","hedef":"MODA-BURGER","sebep":"Kuryeleri bekletiyor"})")
        << QByteArray("/engelli") << QByteArray("true") << QString();
    QTest::newRow("zaten engelli") << engel << QByteArray(R"({"kod":"DEMO02"})") << QByteArray("[]")
                                   << "firma_isletme_engelle"
                                   << QByteArray(R"({"sahip":"HIZLI01","hedef":"100246","sebep":"x"})")
                                   << QByteArray() << QByteArray() << "ENGEL: ";
    QTest::newRow("bilinmeyen numara")
        << engel << QByteArray(R"({"kod":"DEMO01"})") << QByteArray("[]") << "firma_isletme_engelle"
        << QByteArray(R"({"sahip":"HIZLI01","hedef":"999999","sebep":"x"})") << QByteArray() << QByteArray()
        << "ENGEL: ";
    QTest::newRow("kendini engellemez")
        << engel << QByteArray(R"({"kod":"HIZLI01"})") << QByteArray("[]") << "firma_isletme_engelle"
        << QByteArray(R"({"sahip":"HIZLI01","hedef":"100512","sebep":"x"})") << QByteArray() << QByteArray()
        << "ENGEL: ";
    QTest::newRow("sebepsiz engel") << engel << QByteArray(R"({"kod":"DEMO01"})") << QByteArray("[]")
                                    << "firma_isletme_engelle"
                                    << QByteArray(R"({"sahip":"HIZLI01","hedef":"100245","sebep":""})")
                                    << QByteArray() << QByteArray() << "ENGEL: ";

    const QString takvim = QStringLiteral("odeme_takvimi_oku");
    // The arguments are written with underscores and read back in camel case: odeme_gunu 3 must
    // return as odemeGunu 3, and odeme_gunu2 7 as odemeGunu2 7.
    const QByteArray esnaf = R"({"sahip":"DEMO01","tur":"esnaf","periyot":"iki_haftalik","odeme_gunu":3,)"
                             R"("ay_gunu":1,"bolum_gunu":15,"odeme_gunu2":7})";
    QTest::newRow("takvim donemi") << takvim << QByteArray(R"({"sahip":"DEMO01"})") << QByteArray("[]")
                                   << "odeme_takvimi_kaydet" << esnaf << QByteArray("/esnaf")
                                   << QByteArray(R"({"periyot":"iki_haftalik","ayGunu":1,"odemeGunu":3,)"
                                                 R"("bolumGunu":15,"odemeGunu2":7})")
                                   << QString();
    // A null period removes the calendar of that kind. The read must also differ from the one
    // before, so DEMO01 needs a sigortali calendar in the demo data for this row to mean anything.
    QTest::newRow("takvim kaldirilir")
        << takvim << QByteArray(R"({"sahip":"DEMO01"})") << QByteArray("[]") << "odeme_takvimi_kaydet"
        << QByteArray(R"({"sahip":"DEMO01","tur":"sigortali","periyot":null,"odeme_gunu":null,"ay_gunu":1,)"
                      R"("bolum_gunu":15,"odeme_gunu2":7})")
        << QByteArray("/sigortali") << QByteArray("null") << QString();
    QTest::newRow("ilk takvim") << takvim << QByteArray(R"({"sahip":"DEMO02"})") << QByteArray("[]")
                                << "odeme_takvimi_kaydet" << QByteArray(esnaf).replace("DEMO01", "DEMO02")
                                << QByteArray("/esnaf/periyot") << QByteArray(R"("iki_haftalik")")
                                << QString();
    // The prefix is compared letter by letter, and this one has a plain I, unlike the dotted İ of
    // "İLETİŞİM: ".
    QTest::newRow("bilinmeyen donem")
        << takvim << QByteArray(R"({"sahip":"DEMO01"})") << QByteArray("[]") << "odeme_takvimi_kaydet"
        << QByteArray(esnaf).replace("iki_haftalik", "yillik") << QByteArray() << QByteArray() << "TAKVIM: ";
    // The quotes in the pattern keep the replacement to the value of tur.
    QTest::newRow("bilinmeyen takvim turu")
        << takvim << QByteArray(R"({"sahip":"DEMO02"})") << QByteArray("[]") << "odeme_takvimi_kaydet"
        << QByteArray(esnaf).replace("DEMO01", "DEMO02").replace(R"("esnaf")", R"("kurye")") << QByteArray()
        << QByteArray() << "TAKVIM: ";
  }
  void yazilanOkunur() {
    QFETCH(QString, okuma);
    QFETCH(QByteArray, okumaArg);
    QFETCH(QByteArray, hazirlik);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    QFETCH(QString, onek);
    // The preparation runs before the first read, so its effects belong to the baseline and are
    // not mistaken for those of the tested write. A step that fails ends the row at once.
    for (const Json &h : Json::parse(hazirlik.toStdString())) {
      const HttpYaniti y = patron(json::metin(h[0]), h[1]);
      QVERIFY2(y.durum < 300, y.govde.constData());
    }
    const Json okumaArgumani = Json::parse(okumaArg.toStdString());
    const Json once = okunan(okuma, okumaArgumani);
    const HttpYaniti y = patron(yordam, Json::parse(arguman.toStdString()));
    // Read again before the status is judged, because both the refused and the accepted branch
    // compare it with the first read.
    const Json sonra = okunan(okuma, okumaArgumani);
    if (!onek.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(onek), y.govde.constData());
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.durum == 200 || y.durum == 204, y.govde.constData());
    const Json beklenen = Json::parse(deger.toStdString());
    const Json bulunan = isaret(sonra, yol);
    if (beklenen == Json("$var")) {
      // A moment the stand-in sets: there, whatever it is.
      QVERIFY2(!bulunan.is_null(), sonra.dump().c_str());
    } else if (beklenen.is_object() && !beklenen.empty()) {
      // Only the listed fields are compared, so a row may leave out what it does not care about,
      // such as an id. The type is checked first because value() throws on anything but an object.
      QVERIFY2(bulunan.is_object(), sonra.dump().c_str());
      for (auto it = beklenen.begin(); it != beklenen.end(); ++it)
        QVERIFY2(bulunan.value(it.key(), Json()) == it.value(), (it.key() + ": " + bulunan.dump()).c_str());
    } else {
      // Numbers, texts, arrays, null and an empty object must match exactly.
      QCOMPARE(bulunan, beklenen);
    }
    // Guards against a write that did nothing: the expected value might have stood there already,
    // or a null might come from a missing path.
    QVERIFY(sonra != once);
  }
  // The headquarters' own state ("merkez_durumum") as its owner writes it:
  // the managers' button template, and going back to a single business. A
  // user with no headquarters, or one already closed, is refused.
  void merkezDurumu_data() {
    QTest::addColumn<bool>("merkezHesabi");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QByteArray>("arguman");
    QTest::addColumn<QByteArray>("yol");
    QTest::addColumn<QByteArray>("deger");
    // A flag is enough here, since every refusal in this table must begin with the same "MERKEZ:
    // ".
    QTest::addColumn<bool>("reddedilir");
    QTest::newRow("dugme sablonu")
        << true << "merkez_dugme_sablonu"
        << QByteArray(R"({"ozellikler":{"sSil":"salt","sIndirim":false},"hepsine":false})")
        << QByteArray("/dugmeSablonu") << QByteArray(R"({"sSil":"salt","sIndirim":false})") << false;
    QTest::newRow("tek subeye donulur") << true << "merkez_tek_subeye_don" << QByteArray("{}")
                                        << QByteArray("/acik") << QByteArray("false") << false;
    // A template is sent to the same procedure as in the accepted row, but under the restaurant
    // owner's session, so it is the account that must be refused.
    QTest::newRow("merkezi olmayanin sablonu")
        << false << "merkez_dugme_sablonu" << QByteArray(R"({"ozellikler":{"sSil":"salt"},"hepsine":true})")
        << QByteArray() << QByteArray() << true;
    QTest::newRow("merkezi olmayan donemez")
        << false << "merkez_tek_subeye_don" << QByteArray("{}") << QByteArray() << QByteArray() << true;
  }
  void merkezDurumu() {
    QFETCH(bool, merkezHesabi);
    QFETCH(QString, yordam);
    QFETCH(QByteArray, arguman);
    QFETCH(QByteArray, yol);
    QFETCH(QByteArray, deger);
    QFETCH(bool, reddedilir);
    const QByteArray &jeton = merkezHesabi ? merkezJetonu_ : jeton_;
    const auto durum = [&] {
      return sunucu->rpc(QStringLiteral("merkez_durumum"), Json::object(), jeton).json();
    };
    const Json once = durum();
    const HttpYaniti y = sunucu->rpc(yordam, Json::parse(arguman.toStdString()), jeton);
    const Json sonra = durum();
    if (reddedilir) {
      QCOMPARE(y.durum, 400);
      QVERIFY2(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("MERKEZ: ")),
               y.govde.constData());
      QCOMPARE(sonra, once);
      return;
    }
    QVERIFY2(y.durum < 300, y.govde.constData());
    QCOMPARE(isaret(sonra, yol), Json::parse(deger.toStdString()));
    // A 200 answer carries the new state itself, which must equal what a separate read returns.
    // Other accepted statuses are not held to a body.
    if (y.durum == 200) QCOMPARE(y.json(), sonra);
  }

  // A link between the courier firm and a business is read from both sides:
  // each names the other as linked, under the number the other really has.
  void baglantiIkiTarafta_data() {
    QTest::addColumn<QString>("firma");
    QTest::addColumn<QString>("karsi");
    QTest::newRow("Demo Restoran") << "DEMO01"
                                   << "HIZLI01";
    QTest::newRow("Moda Burger") << "MODA-BURGER"
                                 << "HIZLI01";
  }
  void baglantiIkiTarafta() {
    QFETCH(QString, firma);
    QFETCH(QString, karsi);
    const Json numaralar = rpc(QStringLiteral("isletme_numaralari"), Json{{"kodlar", Json::array()}});
    // The first entry with the wanted code decides: it must be marked "bagli" and show the number
    // that isletme_numaralari gives for that code. A business missing from the list counts as not
    // linked.
    const auto bagli = [&](const Json &liste, const QString &kod) {
      for (const Json &b : liste)
        if (b.value("kod", Json()) == Json(kod.toStdString()))
          return b.value("durum", Json()) == Json("bagli") &&
                 b.value("no", Json()) == numaralar.value(kod.toStdString(), Json());
      return false;
    };
    QVERIFY2(bagli(rpc(QStringLiteral("firma_listem"), Json{{"f", firma.toStdString()}}), karsi),
             "işletmenin firma listesi");
    // The same procedure with the two codes swapped, so a link stored on one side alone fails one
    // of the two checks.
    QVERIFY2(bagli(rpc(QStringLiteral("firma_listem"), Json{{"f", karsi.toStdString()}}), firma),
             "kurye firmasının bağlı işletmeleri");
  }

  // A seeded person has one phone wherever the demo names him: the payroll,
  // the couriers' lists, the applications, the invitations, the customers.
  void birKisiBirTelefon_data() {
    QTest::addColumn<QString>("ad");
    for (const char *ad : {"Selin Aydın", "Mehmet Yılmaz", "Ayşe Kaya", "Kerem Şahin"})
      QTest::newRow(ad) << ad;
  }
  // Works on the demo data itself, without a call to the server. Each phone found beside the name
  // becomes a map key, so exactly one key means one phone. No key at all fails too, which catches
  // a name that has dropped out of the data.
  void birKisiBirTelefon() {
    QFETCH(QString, ad);
    const std::string aranan = ad.toStdString();
    // The name fields and the phone fields beside them in one map.
    static const std::vector<std::pair<const char *, std::vector<const char *>>> ciftler{
        {"ad", {"tel", "telefon", "kisi"}},
        {"adSoyad", {"tel", "telefon"}},
        {"kuryeAd", {"kuryeTel", "kuryeTelefon"}},
        {"surucuAd", {"surucuTel"}},
        {"musteriAdi", {"telefon"}}};
    std::map<QString, std::string> telefonlar;  // the last ten digits, where they were seen
    // A std::function, because the lambda has to call itself. It carries the path for the failure
    // message and the key under which the current value sits, since that key may itself be a
    // phone.
    std::function<void(const Json &, const std::string &, const std::string &)> gez =
        [&](const Json &j, const std::string &yol, const std::string &anahtar) {
          if (j.is_object()) {
            for (const auto &[adAlani, telAlanlari] : ciftler) {
              if (j.value(adAlani, Json()) != Json(aranan)) continue;
              QStringList adaylar;
              for (const char *t : telAlanlari)
                if (j.contains(t) && j[t].is_string()) adaylar << json::metin(j[t]);
              // Some maps may be keyed by phone, so a key of exactly twelve digits counts as a
              // phone of the person described under it.
              if (QString::fromStdString(anahtar).contains(QRegularExpression(QStringLiteral("^\\d{12}$"))))
                adaylar << QString::fromStdString(anahtar);
              for (QString tel : adaylar) {
                tel.remove(QRegularExpression(QStringLiteral("\\D")));
                // Spellings are levelled by keeping the last ten digits: "0533 222 33 44" and
                // "905332223344" both give "5332223344". Anything shorter is passed over. emplace
                // keeps the first path seen for a phone, so the message shows one place for each
                // differing number.
                if (tel.size() >= 10) telefonlar.emplace(tel.right(10), yol);
              }
            }
            // The walk goes on below a matching object too, as the same person may be named again
            // deeper down.
            for (auto it = j.begin(); it != j.end(); ++it) gez(it.value(), yol + "/" + it.key(), it.key());
          } else if (j.is_array()) {
            // Array items get an empty key, so a position is not taken for a phone.
            for (size_t i = 0; i < j.size(); ++i) gez(j[i], yol + "/" + std::to_string(i), {});
          }
        };
    gez(demo, {}, {});
    std::string gorulen;
    for (const auto &[tel, yol] : telefonlar) gorulen += tel.toStdString() + " " + yol + "\n";
    QVERIFY2(telefonlar.size() == 1, gorulen.c_str());
  }
};

// Supplies main() and runs the private slots. The moc include after it is needed because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstDemoHesapYazimlari)
#include "tst_demo_hesap_yazimlari.moc"
