// The reports home's backend file against the stand-in: each read reaches its
// own procedure with its argument keys in their order and keeps the entries
// of the answer that are maps; the event log is listened to over the range it
// is given; and its readers take the odd values a backend sends (numbers as
// text, flags that are not exactly true, missing members, values of another
// kind) as the screens expect them.
#include <QtTest>
#include <functional>
#include <memory>

#include "bekle.h"
#include "json_degeri.h"
#include "oturumlu_ortam.h"
#include "raporlar/raporlar_arka.h"
#include "zemvar/agac_dinle.h"

using namespace destek;

namespace {

// A list answer with entries that are no maps among the maps.
Json karisikListe(const char *yordam) { return Json::array({Json{{"yordam", yordam}}, 5, "x", nullptr, {{"ikinci", 1}}}); }

Json raporArkaSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000r1", "email": "rapor@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"R1": {"olayLog": {
      "e1": {"tur": "teslimEdildi", "zaman": 5000},
      "e2": {"tur": "merkezeDondu", "zaman": 6000},
      "eski": {"tur": "merkezeDondu", "zaman": 100}
    }}}}
  })");
  for (const char *y : {"calisan_gecmisi", "firma_hakedis_listesi", "firma_islem_gunlugu_oku", "firma_performanslari"})
    s["rpc"][y] = Json::array({Json{{"cevap", karisikListe(y)}}});
  s["rpc"]["kurye_performans_notu_yaz"] = Json::array({Json{{"cevap", nullptr}}});
  return s;
}

struct RaporYordami {
  const char *ad;
  std::function<QCoro::Task<QList<Json>>()> cagri;
  const char *gonderilen;
};

const RaporYordami &raporYordami(int i) {
  static const RaporYordami y[] = {
      {"calisan_gecmisi",
       [] {
         return raporlar_arka::calisanGecmisi(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                                              QStringLiteral("2026-12-20"), QStringLiteral("mutfak"));
       },
       R"({"f": "R1", "ilk": "2026-12-01", "son": "2026-12-20", "bolum": "mutfak"})"},
      {"firma_hakedis_listesi", [] { return raporlar_arka::hakedisListesi(QStringLiteral("R1"), 1000, 86399999); },
       R"({"f": "R1", "bas": 1000, "bit_ms": 86399999})"},
      {"firma_islem_gunlugu_oku",
       [] {
         return raporlar_arka::islemGunlugu(QStringLiteral("R1"), QStringLiteral("2026-12-19T21:00:00.000Z"),
                                            QStringLiteral("2026-12-20T20:59:59.999Z"));
       },
       R"({"f": "R1", "baslangic": "2026-12-19T21:00:00.000Z", "bitis": "2026-12-20T20:59:59.999Z"})"},
      {"firma_performanslari",
       [] { return raporlar_arka::firmaPerformanslari({QStringLiteral("R1"), QStringLiteral("F2")}); },
       R"({"kodlar": ["R1", "F2"]})"},
  };
  return y[i];
}
constexpr int raporYordamSayisi = 4;

QString evetHayir(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }
QString sayiYazisi(double d) { return QString::number(d, 'g', 15); }
template <typename T>
QString secimli(const std::optional<T> &d) {
  if (!d) return QStringLiteral("-");
  if constexpr (std::is_same_v<T, QString>)
    return *d;
  else
    return sayiYazisi(double(*d));
}

// What a reader made of a record, as one text.
QString raporOkunan(const QString &okuyucu, const Json &k) {
  if (okuyucu == QLatin1String("calisanSatiri")) {
    const raporlar_arka::CalisanSatiri c = raporlar_arka::calisanSatiri(k);
    QStringList m;
    for (const raporlar_arka::MesaiKaydi &s : c.mesailer)
      m << QString::number(s.baslangic) + u'-' + secimli(s.bitis) + u'/' + sayiYazisi(s.dk) + u'/' +
               sayiYazisi(s.gecDk) + u'/' + sayiYazisi(s.ekDk);
    return QString::number(c.id) + u'|' + c.adSoyad + u'|' + c.no + u'|' + c.tur + u'|' + c.ucretTuru + u'|' +
           sayiYazisi(c.mesai) + u',' + sayiYazisi(c.dk) + u',' + sayiYazisi(c.gec) + u',' +
           sayiYazisi(c.gecDk) + u',' + sayiYazisi(c.ekDk) + u'|' + sayiYazisi(c.hakedis) + u',' +
           sayiYazisi(c.ucret) + u'|' + m.join(u' ');
  }
  if (okuyucu == QLatin1String("hakedisSatiri")) {
    const raporlar_arka::HakedisSatiri h = raporlar_arka::hakedisSatiri(k);
    return h.tel + u'|' + evetHayir(h.yan) + evetHayir(h.ayrildi) + u'|' + secimli(h.ad) + u'|' +
           secimli(h.kaynakKurumKodu) + u'|' + secimli(h.puan) + u',' + secimli(h.kazanc) + u'|' +
           sayiYazisi(h.mesaiMs) + u',' + sayiYazisi(h.paket) + u',' + sayiYazisi(h.tutar);
  }
  if (okuyucu == QLatin1String("eskiKurye")) {
    const raporlar_arka::EskiKurye e = raporlar_arka::eskiKurye(k);
    return e.tel + u'|' + evetHayir(e.yan) + u'|' + e.adSoyad + u'|' + secimli(e.cikis) + u'|' + e.kaynakKurumKodu;
  }
  if (okuyucu == QLatin1String("kuryeKaynagi")) {
    const raporlar_arka::KuryeKaynagi c = raporlar_arka::kuryeKaynagi(k);
    return evetHayir(c.destek) + evetHayir(c.ilan) + u'|' + c.paylasimFirma;
  }
  if (okuyucu == QLatin1String("kuryeliMi")) {
    return evetHayir(raporlar_arka::kuryeliMi(k.is_null() ? std::nullopt : std::optional<Json>(k)));
  }
  if (okuyucu == QLatin1String("firmaPerformansi")) {
    const raporlar_arka::FirmaPerformansi f = raporlar_arka::firmaPerformansi(k);
    return f.ad + u'|' + secimli(f.puan) + u'|' + f.paket + u',' + f.dukkanGecikme + u',' + f.iptal + u'|' +
           (f.yildiz ? f.yildiz->ort + u'/' + f.yildiz->sayi : QStringLiteral("-"));
  }
  if (okuyucu == QLatin1String("kuryePerformansi")) {
    const raporlar_arka::KuryePerformansi p = raporlar_arka::kuryePerformansi(k);
    return secimli(p.puan) + u'|' + p.mesaiGec + u'|' + p.paketGec + u'|' + p.donusGec;
  }
  if (okuyucu == QLatin1String("olaylar")) {
    QStringList l;
    for (const Json &o : raporlar_arka::olaylar(k)) l << yazi(o);
    return l.join(u' ');
  }
  if (okuyucu == QLatin1String("degisen")) {
    const Json *d = raporlar_arka::degisen(k);
    return d ? yazi(*d) : QStringLiteral("-");
  }
  return QStringLiteral("?");
}

}  // namespace

class TstRaporlarArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(raporArkaSenaryosu(), QStringLiteral("rapor@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void yordamlar_data() {
    QTest::addColumn<int>("sira");
    for (int i = 0; i < raporYordamSayisi; ++i) QTest::newRow(raporYordami(i).ad) << i;
  }
  void yordamlar() {
    QFETCH(int, sira);
    const RaporYordami &y = raporYordami(sira);
    const QList<Json> l = bekle(y.cagri());
    QCOMPARE(int(l.size()), 2);
    QCOMPARE(yazi(l[0]), yazi(Json{{"yordam", y.ad}}));
    QCOMPARE(yazi(l[1]), QStringLiteral(R"({"ikinci":1})"));
    const Json cagrilar = ortam.cagrilar(QString::fromLatin1(y.ad));
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), yazi(j(y.gonderilen)));
  }

  // The week's note reaches its procedure with the courier's phone as "t";
  // an answer that is neither a list nor empty is a failure of the read.
  void notVeBeklenmeyenCevap() {
    bekle(raporlar_arka::kuryeNotuYaz(QStringLiteral("firma"), QStringLiteral("R1"), QStringLiteral("905321110001"),
                                      -3));
    const Json cagrilar = ortam.cagrilar(QStringLiteral("kurye_performans_notu_yaz"));
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), yazi(j(R"({"sahip": "firma", "kod": "R1", "t": "905321110001", "deger": -3})")));
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_performanslari"}, {"cevap", {{"kod", "R1"}}}});
    QString hata;
    try {
      bekle(raporlar_arka::firmaPerformanslari({QStringLiteral("R1")}));
    } catch (const std::exception &e) {
      hata = QString::fromUtf8(e.what());
    }
    QCOMPARE(hata, QStringLiteral("Beklenmeyen cevap."));
  }

  // The event log of the range only, each event with its key.
  void olayKaydi() {
    std::unique_ptr<AgacAkisi> akis = raporlar_arka::olayKaydi(QStringLiteral("R1"), 1000, 10000);
    std::optional<QList<Json>> gelen;
    akis->dinle([&gelen](const Json &deger) { gelen = raporlar_arka::olaylar(deger); });
    QTRY_VERIFY_WITH_TIMEOUT(gelen.has_value(), 10000);
    QStringList kimlikler;
    for (const Json &o : *gelen) kimlikler << json::metin(o["_id"]);
    kimlikler.sort();
    QCOMPARE(kimlikler, QStringList({QStringLiteral("e1"), QStringLiteral("e2")}));
  }

  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("çalışan: metin tutarlar okunur, metin sayılar 0, harita olmayan mesai düşer")
        << QStringLiteral("calisanSatiri")
        << j(R"({"id": 7, "adSoyad": "Ayşe Kaya", "no": 12, "tur": "Garson", "ucretTuru": "saatlik",
                 "mesai": 3, "dk": "90", "gec": 1, "gecDk": 5.5, "ekDk": null,
                 "hakedis": "1250.5", "ucret": 120,
                 "mesailer": [{"baslangic": 1000, "bitis": 2000, "dk": 30, "gecDk": 2},
                              "bozuk", {"baslangic": 3000, "bitis": "sürüyor", "ekDk": 4}]})")
        << QStringLiteral("7|Ayşe Kaya|12|Garson|saatlik|3,0,1,5.5,0|1250.5,120|1000-2000/30/2/0 3000--/0/0/4");
    QTest::newRow("çalışan: boş kayıt") << QStringLiteral("calisanSatiri") << j("{}")
                                        << QStringLiteral("0|||||0,0,0,0,0|0,0|");
    QTest::newRow("çalışan: harita değil") << QStringLiteral("calisanSatiri") << j("[1, 2]")
                                           << QStringLiteral("0|||||0,0,0,0,0|0,0|");
    QTest::newRow("hakediş: yan, metin rakamlar, tam doğru olmayan ayrıldı")
        << QStringLiteral("hakedisSatiri")
        << j(R"({"tel": "905449990011", "sifat": "yan", "ad": "Mert", "ayrildi": "true",
                 "kaynakKurumKodu": 42, "puan": "4.5", "kazanc": null,
                 "mesaiMs": "3600000", "paket": 12, "tutar": "bilinmez"})")
        << QStringLiteral("905449990011|eh|Mert|42|4.5,-|3600000,12,0");
    QTest::newRow("hakediş: ana, adsız, kurumsuz, kazançlı")
        << QStringLiteral("hakedisSatiri")
        << j(R"({"tel": "905321110001", "sifat": "ana", "ayrildi": true, "kazanc": "850", "paket": "7"})")
        << QStringLiteral("905321110001|he|-|-|-,850|0,7,0");
    QTest::newRow("hakediş: boş kayıt") << QStringLiteral("hakedisSatiri") << j("{}")
                                        << QStringLiteral("|hh|-|-|-,-|0,0,0");
    QTest::newRow("eski kurye: yan, kesirli çıkış en yakın tama")
        << QStringLiteral("eskiKurye")
        << j(R"({"tel": "905320000009", "tur": "yan", "adSoyad": "Eski Kurye", "cikis": 1700000000000.6,
                 "kaynakKurumKodu": "K7"})")
        << QStringLiteral("905320000009|e|Eski Kurye|1700000000001|K7");
    QTest::newRow("eski kurye: metin çıkış okunmaz, sayı kurum boş")
        << QStringLiteral("eskiKurye")
        << j(R"({"tel": 905320000009, "tur": "ana", "cikis": "dün", "kaynakKurumKodu": 7})")
        << QStringLiteral("|h||-|");
    QTest::newRow("kurye kaynağı: yanlış olmayan her değer işaretli")
        << QStringLiteral("kuryeKaynagi") << j(R"({"destekIsi": "evet", "ilanGecici": 0, "paylasimFirma": "F1"})")
        << QStringLiteral("ee|F1");
    QTest::newRow("kurye kaynağı: false ve null işaretsiz")
        << QStringLiteral("kuryeKaynagi") << j(R"({"destekIsi": false, "ilanGecici": null, "paylasimFirma": 3})")
        << QStringLiteral("hh|");
    QTest::newRow("profil: kurye yalnız tam false ile kapalı")
        << QStringLiteral("kuryeliMi") << j(R"({"kurye": false})") << QStringLiteral("h");
    QTest::newRow("profil: metin false kapatmaz") << QStringLiteral("kuryeliMi") << j(R"({"kurye": "false"})")
                                                  << QStringLiteral("e");
    QTest::newRow("profil: profil yok") << QStringLiteral("kuryeliMi") << Json() << QStringLiteral("e");
    QTest::newRow("firma puanı: adsız olanın kodu, metin puan yok, sayı yazıları")
        << QStringLiteral("firmaPerformansi")
        << j(R"({"kod": "DEMO01", "puan": "8.2", "paket": 120, "dukkanGecikme": 4, "iptal": "2",
                 "yildiz": {"ort": 4.5, "sayi": 12}})")
        << QStringLiteral("DEMO01|-|120,4,2|4.5/12");
    QTest::newRow("firma puanı: yıldız harita değilse yok")
        << QStringLiteral("firmaPerformansi")
        << j(R"({"ad": "Demo Restoran", "kod": "DEMO01", "puan": 7.25, "yildiz": [4.5]})")
        << QStringLiteral("Demo Restoran|7.25|,,|-");
    QTest::newRow("kurye puanı: gecikmeler harita, sayısız adet çizgi")
        << QStringLiteral("kuryePerformansi")
        << j(R"({"puan": 9.1, "mesaiGec": {"adet": 2, "dk": 15}, "paketGec": {"adet": 0, "dk": 3},
                 "donusGec": "2 kez"})")
        << QStringLiteral("9.1|2 kez · 15 dk|—|—");
    QTest::newRow("kurye puanı: boş kayıt") << QStringLiteral("kuryePerformansi") << j("{}")
                                           << QStringLiteral("-|—|—|—");
    QTest::newRow("olaylar: harita olmayan olay düşer, anahtar _id olur")
        << QStringLiteral("olaylar") << j(R"({"a": {"tur": "x"}, "b": 5, "c": {"tur": "y", "_id": "eski"}})")
        << QStringLiteral(R"({"tur":"x","_id":"a"} {"tur":"y","_id":"c"})");
    QTest::newRow("olaylar: liste olay vermez") << QStringLiteral("olaylar") << j(R"([{"tur": "x"}])")
                                                << QString();
    QTest::newRow("değişen: harita") << QStringLiteral("degisen") << j(R"({"degisen": {"fiyat": [10, 12]}})")
                                     << QStringLiteral(R"({"fiyat":[10,12]})");
    QTest::newRow("değişen: liste sayılmaz") << QStringLiteral("degisen") << j(R"({"degisen": [1]})")
                                             << QStringLiteral("-");
    QTest::newRow("değişen: kayıt harita değil") << QStringLiteral("degisen") << j("3") << QStringLiteral("-");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    QCOMPARE(raporOkunan(okuyucu, kayit), beklenen);
  }
};

QTEST_MAIN(TstRaporlarArka)
#include "tst_raporlar_arka.moc"
