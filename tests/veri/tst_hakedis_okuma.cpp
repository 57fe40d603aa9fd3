// The history reads of the couriers' earnings that the reports home, a
// courier's page and accounting share: an earnings row, a work statement's
// summary and sessions, a pay arrangement's kind and the text of a value,
// each over the odd values a backend sends (numbers as text, flags that are
// not exactly true, missing members, values of another kind).
#include <QtTest>

#include "platform/json.h"
#include "veri/hakedis_dokumu.h"
#include "veri/paket_gecmisi.h"

namespace {

QString hakedisEvetHayir(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }
// Fifteen significant digits keep millisecond values whole: 28800000 prints as "28800000" and
// 1800000.5 keeps its half, where the default six digits would switch to exponent form.
QString hakedisSayi(double d) { return QString::number(d, 'g', 15); }
// A dash marks a missing value, so an absent number and a read 0 give different texts.
QString hakedisSecimli(const std::optional<double> &d) { return d ? hakedisSayi(*d) : QStringLiteral("-"); }

// What a reader made of a record, as one text.
QString hakedisOkunan(const QString &okuyucu, const Json &k) {
  // The earnings flag and its amount are joined without a separator: "e850.5" is present with
  // 850.5, "h0" is absent, and "e0" is present but unreadable.
  if (okuyucu == QLatin1String("kuryeHakedisi")) {
    const paket_gecmisi::KuryeHakedisi h = paket_gecmisi::kuryeHakedisi(k);
    return h.tel + u'|' + h.sifat + u'|' + h.ad + u'|' + h.kaynakKurumKodu + u'|' +
           hakedisEvetHayir(h.ayrildi) + u'|' + hakedisSayi(h.mesaiMs) + u',' + hakedisSayi(h.molaMs) + u',' +
           hakedisSayi(h.paket) + u',' + hakedisSayi(h.tutar) + u'|' + hakedisEvetHayir(h.kazancVar) +
           hakedisSayi(h.kazanc) + u'|' + hakedisSecimli(h.puan);
  }
  if (okuyucu == QLatin1String("metinDegeri")) return paket_gecmisi::metinDegeri(k);
  if (okuyucu == QLatin1String("ozet")) {
    const hakedis_dokumu::Ozet o = hakedis_dokumu::ozet(k);
    return o.teslim + u'|' + o.paket + u'|' + hakedisSayi(o.tutar) + u',' + hakedisSayi(o.mesaiMs) + u',' +
           hakedisSayi(o.molaMs) + u'|' + hakedisSecimli(o.kazanc);
  }
  // A session prints as start-end-planned end/duration,break/overtime flag/packages/earnings. A
  // missing time is itself a dash, so "----9000" is two missing times, their two separators and a
  // planned end of 9000.
  if (okuyucu == QLatin1String("oturumlar")) {
    QStringList l;
    for (const Json &j : hakedis_dokumu::oturumlar(k)) {
      const hakedis_dokumu::Oturum o = hakedis_dokumu::oturum(j);
      l << hakedisSecimli(o.baslangic) + u'-' + hakedisSecimli(o.bitis) + u'-' +
               hakedisSecimli(o.planliBitis) + u'/' + hakedisSayi(o.sureMs) + u',' + hakedisSayi(o.molaMs) +
               u'/' + hakedisEvetHayir(o.mesaiDisi) + u'/' + o.paket + u'/' + hakedisSecimli(o.kazanc);
    }
    return l.join(u' ');
  }
  // A null record stands for a courier without an arrangement and is passed on as an empty
  // optional, not as a JSON null.
  if (okuyucu == QLatin1String("aylikPaketBasi"))
    return hakedisEvetHayir(
        hakedis_dokumu::aylikPaketBasi(k.is_null() ? std::nullopt : std::optional<Json>(k)));
  // No row expects "?", so a mistyped reader name in the table fails instead of passing silently.
  return QStringLiteral("?");
}

}  // namespace

// Qt Test runs okuyucular once for each row of okuyucular_data, which it finds by the "_data"
// suffix. A new case therefore needs only a row, and a new reader also needs a branch in
// hakedisOkunan.
class TstHakedisOkuma : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    const auto j = [](const char *m) { return Json::parse(m); };
    // Digits in text count for the durations, the package count and the earnings, but not for the
    // score: "12" gives 12 while the score "9" gives none. Text without a number, as in tutar,
    // becomes 0.
    QTest::newRow("hakediş satırı: sayı telefon, metin rakamlar, tam doğru olmayan ayrıldı, metin puan yok")
        << QStringLiteral("kuryeHakedisi")
        << j(R"({"tel": 905321110001, "sifat": " ana ", "ad": "Kemal Yıldız", "kaynakKurumKodu": "K1",
                 "ayrildi": "true", "mesaiMs": "3600000", "molaMs": 600000, "paket": "12", "tutar": "bilinmez",
                 "kazanc": "850.5", "puan": "9"})")
        << QStringLiteral("905321110001|ana|Kemal Yıldız|K1|h|3600000,600000,12,0|e850.5|-");
    // A number is accepted as text for the phone only: ad 5 and kaynakKurumKodu 7 come out empty.
    // Missing amounts are 0.
    QTest::newRow("hakediş satırı: boş kazanç düzeni yok sayılır, sayı puan okunur")
        << QStringLiteral("kuryeHakedisi")
        << j(R"({"tel": "905449990011", "sifat": "yan", "ad": 5, "kaynakKurumKodu": 7, "ayrildi": true,
                 "kazanc": null, "puan": 8.5})")
        << QStringLiteral("905449990011|yan|||e|0,0,0,0|h0|8.5");
    // Presence and value are judged apart: any text makes the earnings present, even when no
    // number can be read from it.
    QTest::newRow("hakediş satırı: okunamayan kazanç var ama 0")
        << QStringLiteral("kuryeHakedisi") << j(R"({"kazanc": "yok"})")
        << QStringLiteral("||||h|0,0,0,0|e0|-");
    QTest::newRow("hakediş satırı: harita değil")
        << QStringLiteral("kuryeHakedisi") << j("[1]") << QStringLiteral("||||h|0,0,0,0|h0|-");
    QTest::newRow("değer metni: kırpılmış metin")
        << QStringLiteral("metinDegeri") << j(R"("  Ali ")") << QStringLiteral("Ali");
    QTest::newRow("değer metni: kesirli sayı")
        << QStringLiteral("metinDegeri") << j("12.5") << QStringLiteral("12.5");
    // This is the largest unsigned 64-bit number. A detour through double would round it and a
    // signed cast would make it negative, so the exact digits show that neither happens.
    QTest::newRow("değer metni: büyük işaretsiz sayı")
        << QStringLiteral("metinDegeri") << j("18446744073709551615")
        << QStringLiteral("18446744073709551615");
    QTest::newRow("değer metni: mantık değeri boş")
        << QStringLiteral("metinDegeri") << j("true") << QString();
    // The summary is stricter than the earnings row: the text "3400" gives an amount of 0 here,
    // while teslim and paket take a number or a text and stay texts.
    QTest::newRow("döküm özeti: sayı yazıları, metin tutar okunmaz")
        << QStringLiteral("ozet")
        << j(R"({"teslim": 14, "paket": "12", "tutar": "3400", "mesaiMs": 28800000, "molaMs": 1800000.5,
                 "kazanc": 1250.5})")
        << QStringLiteral("14|12|0,28800000,1800000.5|1250.5");
    QTest::newRow("döküm özeti: boş") << QStringLiteral("ozet") << j("{}") << QStringLiteral("||0,0,0|-");
    // The bare 7 is dropped without disturbing its neighbours. In the last session the text "1000"
    // is no start time and the text "true" is no overtime, yet the package text "2" is kept.
    QTest::newRow("oturumlar: harita olmayanlar düşer, ek mesai yalnız tam doğru")
        << QStringLiteral("oturumlar")
        << j(R"({"oturumlar": [{"baslangic": 1000, "bitis": 5000, "sureMs": 4000, "molaMs": 500, "mesaiDisi": true,
                                "paket": 3, "kazanc": 90},
                               7,
                               {"baslangic": "1000", "planliBitis": 9000, "mesaiDisi": "true", "paket": "2"}]})")
        << QStringLiteral("1000-5000--/4000,500/e/3/90 ----9000/0,0/h/2/-");
    QTest::newRow("oturumlar: liste değil")
        << QStringLiteral("oturumlar") << j(R"({"oturumlar": {"a": {}}})") << QString();
    QTest::newRow("düzen: aylık paket başı")
        << QStringLiteral("aylikPaketBasi") << j(R"({"tur": "aylikPaketBasi"})") << QStringLiteral("e");
    QTest::newRow("düzen: başka tür")
        << QStringLiteral("aylikPaketBasi") << j(R"({"tur": "paketBasi"})") << QStringLiteral("h");
    // Json() is null, so this row takes the empty optional path in hakedisOkunan.
    QTest::newRow("düzen: yok") << QStringLiteral("aylikPaketBasi") << Json() << QStringLiteral("h");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(hakedisOkunan(okuyucu, kayit), beklenen);
  }
};

QTEST_MAIN(TstHakedisOkuma)
#include "tst_hakedis_okuma.moc"
