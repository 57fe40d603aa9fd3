// The products home's backend file against the stand-in: a photo is stored,
// recorded and its old file deleted, in that order; a failed record takes the
// new file away again and keeps the old one; taking a photo off changes the
// record before its file goes. The measured preparation times are asked with
// the product and the window; the readers take the odd values a backend sends
// (numbers as text, null, no map) as the editor expects them.
#include <QtTest>

#include "oturumlu_ortam.h"
#include "urunler/urunler_arka.h"

using namespace destek;

namespace {

// The bucket starts with one object, F1/101-1.jpg, which the photo tests treat as the old photo.
// F1/101-9.jpg is absent until a test uploads it, so a GET of either path afterwards tells what
// was put or deleted.
Json urunlerArkaSenaryosu() {
  return j(
      R"({"kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "depolar": [{"ad": "urun-gorselleri", "acik": true}],
    "nesneler": [{"kova": "urun-gorselleri", "yol": "F1/101-1.jpg", "tur": "image/jpeg", "metin": "eski"}],
    "rpc": {"urun_gorseli_kaydet": {"bos": true},
            "urun_hazirlik_ortalamasi": {"cevap": {"ortalama": 12.5, "adet": 8,
                                                   "saatler": [{"saat": 12, "ortalama": 14, "adet": 5}]}}}})");
}

// Flattens a product into one line so that a row can compare all its fields at once. The id
// appears twice, as raw JSON and as the number read from it, and price, contents and extras are
// dumped as JSON; this keeps the text "102" apart from the number 102, and null apart from an
// empty string.
QString urunMetni(const urunler_arka::DuzenlenenUrun &u) {
  return yazi(u.id) + u'|' + QString::number(u.idSayi) + u'|' + u.ad + u'|' + yazi(u.fiyat) + u'|' +
         (u.aktif ? QStringLiteral("satista") : QStringLiteral("kapali")) + u'|' + u.aciklama + u'|' +
         u.hazirlikDk + u'|' + u.istasyon + u'|' + yazi(u.icerikler) + u'|' + yazi(u.ekstralar);
}

// A missing measurement gives "yok", while a present one without an average begins with "-", so
// the two cases can't be confused in a comparison.
QString olcumMetni(const std::optional<urunler_arka::HazirlikOlcumu> &h) {
  if (!h) return QStringLiteral("yok");
  QStringList s;
  // Each hour is written as average, hour, hour text, average text, count text: hour 12 with
  // average 14 and count 5 becomes 14/12/12/14/5.
  for (const urunler_arka::SaatOlcumu &e : h->saatler)
    s << QString::number(e.ortalama) + u'/' + QString::number(e.saat) + u'/' + e.saatMetni + u'/' +
             e.ortalamaMetni + u'/' + e.adetMetni;
  return (h->ortalama ? QString::number(*h->ortalama) : QStringLiteral("-")) + u'|' + h->ortalamaMetni +
         u'|' + QString::number(h->adet) + u'|' + h->adetMetni + u'|' + s.join(u',');
}

}  // namespace

// All tests share one environment, and Qt Test runs init() and cleanup() around every data row.
// The rows depend on hazirla() bringing the old photo back: the first photo row deletes it and the
// second expects it to answer 200.
class TstUrunlerArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // Returns only the HTTP status of the public address. The rows expect 200 for a stored file and
  // 400, not 404, for one that is gone.
  int dosyaDurumu(const QString &yol) {
    return ortam.arka().iste("GET", QStringLiteral("/storage/v1/object/public/urun-gorselleri/") + yol).durum;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(urunlerArkaSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void fotograflar_data() {
    QTest::addColumn<bool>("koy");         // fotografKoy, else fotografKaldir
    QTest::addColumn<bool>("eskiVar");     // the product had the photo F1/101-1.jpg
    QTest::addColumn<bool>("kayitOlmaz");  // the record answers with a failure
    QTest::addColumn<QString>("kayit");    // the record's body
    QTest::addColumn<int>("yeniDurum");    // GET of the new file afterwards (0: none put)
    QTest::addColumn<int>("eskiDurum");    // GET of the old file afterwards
    const QString yeniKayit = QStringLiteral(R"({"f":"F1","urun":101,"yol":"F1/101-9.jpg"})");
    const QString bosKayit = QStringLiteral(R"({"f":"F1","urun":101,"yol":null})");
    QTest::newRow("koy: eskisi silinir") << true << true << false << yeniKayit << 200 << 400;
    // The old file is in the bucket here too, but the caller passes no old path; its 200 shows
    // that nothing is deleted unless it was named.
    QTest::newRow("koy: eskisi yoksa başka dosya silinmez")
        << true << false << false << yeniKayit << 200 << 200;
    // The upload has already succeeded when the record fails, so the new path must go from stored
    // back to 400 while the old one stays at 200.
    QTest::newRow("koy: kayıt olmazsa yeni gider, eski kalır")
        << true << true << true << yeniKayit << 400 << 200;
    QTest::newRow("kaldır: kayıttan sonra dosya gider") << false << true << false << bosKayit << 0 << 400;
    QTest::newRow("kaldır: kayıt olmazsa dosya kalır") << false << true << true << bosKayit << 0 << 200;
  }
  void fotograflar() {
    QFETCH(bool, koy);
    QFETCH(bool, eskiVar);
    QFETCH(bool, kayitOlmaz);
    QFETCH(QString, kayit);
    QFETCH(int, yeniDurum);
    QFETCH(int, eskiDurum);
    // The failing answer must be in place before the call below, since it replaces the scenario's
    // empty success for the same procedure.
    if (kayitOlmaz)
      ortam.arka().cevapAyarla(
          j(R"({"tur": "rpc", "ad": "urun_gorseli_kaydet", "hata": {"message": "URUN: Ürün bulunamadı"}})"));
    const QString kod = QStringLiteral("F1");
    const QString yeni = QStringLiteral("F1/101-9.jpg");
    const std::optional<QString> eski =
        eskiVar ? std::optional<QString>(QStringLiteral("F1/101-1.jpg")) : std::nullopt;
    // bekle() rethrows the task's failure here. Catching everything leaves the exception type
    // open; the test only requires that a failed record reaches the caller, even after the new
    // file has been cleaned up.
    bool atti = false;
    try {
      if (koy)
        bekle(urunler_arka::fotografKoy(kod, 101, yeni, QByteArrayLiteral("jpeg"), eski));
      else
        bekle(urunler_arka::fotografKaldir(kod, 101, eski));
    } catch (...) {
      atti = true;
    }
    QCOMPARE(atti, kayitOlmaz);
    const Json cagrilar = ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet"));
    // Exactly one call is allowed, so a failed record must not be retried.
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), kayit);
    // Zero marks the removal rows, where no new file exists to ask for.
    if (yeniDurum) QCOMPARE(dosyaDurumu(yeni), yeniDurum);
    QCOMPARE(dosyaDurumu(QStringLiteral("F1/101-1.jpg")), eskiDurum);
    // The upload comes before the record, in the bucket of the photos.
    const Json yukleme =
        ortam.arka().isteklerYolu(QStringLiteral("/storage/v1/object/urun-gorselleri/") + yeni);
    // In the row where the record fails, the upload request must still be listed although its file
    // has been removed.
    QCOMPARE(yukleme.empty(), !koy);
  }

  void hazirlikOlcumu() {
    const auto h = bekle(urunler_arka::hazirlikOlcumuOku(QStringLiteral("F1"), 101, 30));
    // The average and the count each appear as number and as text, followed by the single hour of
    // the scenario.
    QCOMPARE(olcumMetni(h), QStringLiteral("12.5|12.5|8|8|14/12/12/14/5"));
    const Json cagrilar = ortam.cagrilar(QStringLiteral("urun_hazirlik_ortalamasi"));
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), QStringLiteral(R"({"f":"F1","urun":101,"gun":30})"));
  }

  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("ürün: tam kayıt")
        << QStringLiteral("urun")
        << j(R"({"id": 101, "ad": "Adana Dürüm", "fiyat": 185.5, "aktif": true, "aciklama": "acılı",
                 "hazirlikDk": 12, "istasyon": "Izgara", "icerikler": [{"ad": "Lavaş"}], "ekstralar": []})")
        << QStringLiteral(R"(101|101|Adana Dürüm|185.5|satista|acılı|12|Izgara|[{"ad":"Lavaş"}]|[])");
    // A text id is kept as it came but gives 0 as a number, and the numeric name 7 turns into
    // text. Only the boolean false takes a product off sale, so the text "false" still reads as
    // "satista"; the null duration becomes empty.
    QTest::newRow("ürün: metin kimlik, yalnız tam yanlış satış dışı, boş süre")
        << QStringLiteral("urun")
        << j(R"({"id": "102", "ad": 7, "fiyat": "yok", "aktif": "false", "hazirlikDk": null})")
        << QStringLiteral(R"("102"|0|7|"yok"|satista||||null|null)");
    QTest::newRow("ürün: satış dışı") << QStringLiteral("urun") << j(R"({"id": 5, "aktif": false})")
                                      << QStringLiteral("5|5||null|kapali||||null|null");
    // A product that isn't a map still yields a product with default values, unlike a measurement,
    // which yields none.
    QTest::newRow("ürün: harita değil")
        << QStringLiteral("urun") << j("[1]") << QStringLiteral("null|0||null|satista||||null|null");
    // The text "12" is not accepted as an average, hence "-" and an empty text. The hour "9" keeps
    // its text while its number is 0, giving 0/0/9/0/0; the stray 3 is not dropped but becomes an
    // entry with an empty hour text, 0/0//0/0.
    QTest::newRow("ölçüm: metin ortalama sayı sayılmaz, boş adet 0")
        << QStringLiteral("olcum") << j(R"({"ortalama": "12", "adet": null, "saatler": [{"saat": "9"}, 3]})")
        << QStringLiteral("-||0|0|0/0/9/0/0,0/0//0/0");
    // An empty map counts as a measurement with nothing in it, whereas null in the next row counts
    // as no measurement.
    QTest::newRow("ölçüm: boş harita") << QStringLiteral("olcum") << j("{}") << QStringLiteral("-||0|0|");
    QTest::newRow("ölçüm: harita değil") << QStringLiteral("olcum") << j("null") << QStringLiteral("yok");
    QTest::newRow("ölçüm: liste") << QStringLiteral("olcum") << j(R"([{"ortalama": 3}])")
                                  << QStringLiteral("yok");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    // Any reader name other than "urun" goes to the measurement reader, so a mistyped name in a
    // new row would not be reported as such.
    if (okuyucu == QLatin1String("urun"))
      QCOMPARE(urunMetni(urunler_arka::duzenlenenUrun(kayit)), beklenen);
    else
      QCOMPARE(olcumMetni(urunler_arka::hazirlikOlcumu(kayit)), beklenen);
  }

  // A failed upload records nothing and keeps the old photo.
  void yuklemeOlmazsa() {
    // The fault names the new file's upload path, leaving the GET of the old photo at the end
    // outside its target. Its body is HTML rather than JSON, and the upload must still end in an
    // exception.
    ortam.arka().aksaklik(j(R"({"durum": 502, "govde": "<html>kapalı</html>", "adet": 1,
                                 "icerir": "/storage/v1/object/urun-gorselleri/F1/101-9.jpg"})"));
    bool atti = false;
    try {
      bekle(urunler_arka::fotografKoy(QStringLiteral("F1"), 101, QStringLiteral("F1/101-9.jpg"),
                                      QByteArrayLiteral("jpeg"), QStringLiteral("F1/101-1.jpg")));
    } catch (...) {
      atti = true;
    }
    QVERIFY(atti);
    QVERIFY(ortam.cagrilar(QStringLiteral("urun_gorseli_kaydet")).empty());
    QCOMPARE(dosyaDurumu(QStringLiteral("F1/101-1.jpg")), 200);
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated moc file has to be included
// after it.
QTEST_MAIN(TstUrunlerArka)
#include "tst_urunler_arka.moc"
