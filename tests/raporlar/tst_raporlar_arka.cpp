// The reports home's backend file against the stand-in: each read reaches its
// own procedure with its argument keys in their order and keeps the entries
// of the answer that are maps; the event log is listened to over the range it
// is given; and its readers take the odd values a backend sends (numbers as
// text, flags that are not exactly true, missing members, values of another
// kind) as the screens expect them.
#include <QtTest>
#include <climits>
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
Json karisikListe(const char *yordam) {
  // Five entries of which two are maps. The first carries the procedure's name, so an answer from
  // the wrong procedure is noticed; the number, the text and the null must disappear where a read
  // filters.
  return Json::array({Json{{"yordam", yordam}}, 5, "x", nullptr, {{"ikinci", 1}}});
}

// The three events lie at 5000, 6000 and 100, so that a range starting at 1000 leaves "eski" out.
// The package record sits in the tree because it is read from there and not through a procedure.
Json raporArkaSenaryosu() {
  Json s = j(R"({
    "kullanicilar": [{"id": "00000000-0000-4000-8000-0000000000r1", "email": "rapor@t.test", "sifre": "sifre123"}],
    "agac": {"firmalar": {"R1": {"olayLog": {
      "e1": {"tur": "teslimEdildi", "zaman": 5000},
      "e2": {"tur": "merkezeDondu", "zaman": 6000},
      "eski": {"tur": "merkezeDondu", "zaman": 100}
    }, "paketGecmisi": {"p-7": {"adisyonNo": "A-7", "genelToplam": 320}}}}}
  })");
  // Besides the fifteen procedures of the table below, the loop covers "devam_raporu" and
  // "geciken_siparisler", which one method asks together and which have tests of their own.
  for (const char *y :
       {"calisan_gecmisi", "firma_hakedis_listesi", "firma_islem_gunlugu_oku", "firma_performanslari",
        "cok_satanlar", "firma_degerlendirmeleri_oku", "mutfak_grup_performansi", "mutfak_performansi",
        "mutfak_urun_performansi", "arac_performansi", "paket_zaman_cizelgesi", "teslim_kaniti",
        "restoran_ici_gecmis", "dukkan_karti", "dukkan_kaydet", "devam_raporu", "geciken_siparisler"})
    s["rpc"][y] = Json::array({Json{{"cevap", karisikListe(y)}}});
  s["rpc"]["kurye_performans_notu_yaz"] = Json::array({Json{{"cevap", nullptr}}});
  // Holds the odd parts of a history page at once: an entry that is no map, a record without
  // "araciKurumKodu" and a total of 12.9.
  s["rpc"]["paket_gecmisi_sayfa"] = Json::array(
      {Json{{"cevap", j(R"({"kayitlar": [{"id": 1, "araciKurumKodu": "K1"}, 7, {"id": 2}], "toplam": 12.9,
                      "bugun": {"paket": 3}})")}}});
  return s;
}

// One row of the table that yordamlar() runs through: how to call a read, and what must reach the
// backend because of it.
struct RaporYordami {
  const char *ad;
  // A function and not a started task: the table is first built while the test rows are being
  // prepared, and nothing may be sent at that point.
  std::function<QCoro::Task<Json>()> cagri;
  // The expected body as JSON text. It is compared in written form, so the names of the keys and
  // the values must agree exactly.
  const char *gonderilen;
  bool suzulur;  // only the maps of the answer come back
};

// A read that gives the maps of its answer, as one list.
QCoro::Task<Json> listeOlarak(QCoro::Task<QList<Json>> okuma) {
  // The task is taken by value, so it lives in this coroutine's frame until the answer is there.
  // Turning its list into an array gives the filtered reads the same result type as the others.
  const QList<Json> l = co_await std::move(okuma);
  Json a = Json::array();
  for (const Json &e : l) a.push_back(e);
  co_return a;
}

// The table is created on the first call and stays for the whole run, so the returned reference
// remains valid. The index isn't checked: it must lie from 0 to raporYordamSayisi - 1.
const RaporYordami &raporYordami(int i) {
  static const RaporYordami y[] = {
      {"calisan_gecmisi",
       [] {
         // First and last day and the section go out as given; the method does no date arithmetic
         // of its own.
         return listeOlarak(raporlar_arka::calisanGecmisi(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                                                          QStringLiteral("2026-12-20"),
                                                          QStringLiteral("mutfak")));
       },
       R"({"f": "R1", "ilk": "2026-12-01", "son": "2026-12-20", "bolum": "mutfak"})", true},
      {"firma_hakedis_listesi",
       [] { return listeOlarak(raporlar_arka::hakedisListesi(QStringLiteral("R1"), 1000, 86399999)); },
       R"({"f": "R1", "bas": 1000, "bit_ms": 86399999})", true},
      {"firma_islem_gunlugu_oku",
       [] {
         // The bounds are given as UTC text and must arrive unchanged to the millisecond. Together
         // they span 24 hours less one millisecond.
         return listeOlarak(raporlar_arka::islemGunlugu(QStringLiteral("R1"),
                                                        QStringLiteral("2026-12-19T21:00:00.000Z"),
                                                        QStringLiteral("2026-12-20T20:59:59.999Z")));
       },
       R"({"f": "R1", "baslangic": "2026-12-19T21:00:00.000Z", "bitis": "2026-12-20T20:59:59.999Z"})", true},
      {"firma_performanslari",
       [] {
         // The codes travel as one array under "kodlar", unlike most other reads, which name a
         // single business under "f".
         return listeOlarak(raporlar_arka::firmaPerformanslari({QStringLiteral("R1"), QStringLiteral("F2")}));
       },
       R"({"kodlar": ["R1", "F2"]})", true},
      {"cok_satanlar",
       [] {
         // The last argument is the flag for all branches and has to arrive as a JSON boolean.
         return raporlar_arka::cokSatanlar(QStringLiteral("R1"), QStringLiteral("2026-11-21"),
                                           QStringLiteral("2026-12-20"), true);
       },
       R"({"f": "R1", "ilk": "2026-11-21", "son": "2026-12-20", "butun": true})", false},
      {"firma_degerlendirmeleri_oku", [] { return raporlar_arka::degerlendirmeler(QStringLiteral("R1")); },
       R"({"firma": "R1"})", false},
      {"mutfak_grup_performansi", [] { return raporlar_arka::grupPerformansi(QStringLiteral("R1"), 30); },
       R"({"f": "R1", "gun": 30})", false},
      {"mutfak_performansi", [] { return raporlar_arka::mutfakPerformansi(QStringLiteral("R1"), 7); },
       R"({"f": "R1", "gun": 7})", false},
      {"mutfak_urun_performansi",
       [] { return raporlar_arka::urunMutfakPerformansi(QStringLiteral("R1"), 90); },
       R"({"f": "R1", "gun": 90})", false},
      {"arac_performansi", [] { return raporlar_arka::aracPerformansi(QStringLiteral("R1"), 1); },
       R"({"f": "R1", "gun": 1})", false},
      {"paket_zaman_cizelgesi",
       [] { return raporlar_arka::zamanCizelgesi(QStringLiteral("R1"), QStringLiteral("p-7")); },
       R"({"f": "R1", "anahtar": "p-7"})", false},
      {"teslim_kaniti",
       [] { return raporlar_arka::teslimKaniti(QStringLiteral("R1"), QStringLiteral("p-7")); },
       R"({"f": "R1", "anahtar": "p-7"})", false},
      {"restoran_ici_gecmis",
       [] {
         // The page number is passed on as it is, without shifting between counting from 0 and
         // from 1.
         return raporlar_arka::restoranIciGecmis(QStringLiteral("R1"), QStringLiteral("2026-12-01"),
                                                 QStringLiteral("2026-12-20"), 2);
       },
       R"({"f": "R1", "ilk": "2026-12-01", "son": "2026-12-20", "sayfa": 2})", false},
      {"dukkan_karti",
       [] { return raporlar_arka::dukkanKarti(QStringLiteral("R1"), QStringLiteral("2026-12")); },
       R"({"f": "R1", "ay": "2026-12"})", false},
      {"dukkan_kaydet",
       [] {
         // The record is sent whole under "v", so its own keys can't mix with the argument "f".
         return raporlar_arka::dukkanKaydet(QStringLiteral("R1"), j(R"({"m2": 80, "mulkiyet": "kira"})"));
       },
       R"({"f": "R1", "v": {"m2": 80, "mulkiyet": "kira"}})", false},
  };
  return y[i];
}
// Must equal the number of rows in the table above. A larger number would read behind its end, a
// smaller one would leave the last procedures untested.
constexpr int raporYordamSayisi = 15;

// Flags are written as one letter each, so neighbouring flags read as a word: "eh" is a first one
// set and a second one not.
QString evetHayir(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }
// Fifteen digits keep times in milliseconds whole: 3600000 stays "3600000", where the default of
// six digits would write "3.6e+06". Decimals stay as short as they are, 1250.5 as "1250.5".
QString sayiYazisi(double d) { return QString::number(d, 'g', 15); }
// A missing value becomes "-", which keeps it apart from an empty text and from the number 0. Both
// differences matter in the expectations below.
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
  // Each branch calls one reader and writes its fields in a fixed order, with "|" between groups.
  // Expected texts have to follow that order, so a new field here means changing the rows of that
  // reader. The shifts come last, each as start-end/dk/gecDk/ekDk.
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
  // The first group after the phone holds two flags without a separator, "yan" and then "ayrildi".
  if (okuyucu == QLatin1String("hakedisSatiri")) {
    const raporlar_arka::HakedisSatiri h = raporlar_arka::hakedisSatiri(k);
    return h.tel + u'|' + evetHayir(h.yan) + evetHayir(h.ayrildi) + u'|' + secimli(h.ad) + u'|' +
           secimli(h.kaynakKurumKodu) + u'|' + secimli(h.puan) + u',' + secimli(h.kazanc) + u'|' +
           sayiYazisi(h.mesaiMs) + u',' + sayiYazisi(h.paket) + u',' + sayiYazisi(h.tutar);
  }
  if (okuyucu == QLatin1String("eskiKurye")) {
    const raporlar_arka::EskiKurye e = raporlar_arka::eskiKurye(k);
    return e.tel + u'|' + evetHayir(e.yan) + u'|' + e.adSoyad + u'|' + secimli(e.cikis) + u'|' +
           e.kaynakKurumKodu;
  }
  // Two flags and the sharing firm; this reader treats flags more loosely than the others, as its
  // rows show.
  if (okuyucu == QLatin1String("kuryeKaynagi")) {
    const raporlar_arka::KuryeKaynagi c = raporlar_arka::kuryeKaynagi(k);
    return evetHayir(c.destek) + evetHayir(c.ilan) + u'|' + c.paylasimFirma;
  }
  if (okuyucu == QLatin1String("kuryeliMi")) {
    // A null record stands for a business without any profile and is passed as an empty optional,
    // so one column type can describe both cases.
    return evetHayir(raporlar_arka::kuryeliMi(k.is_null() ? std::nullopt : std::optional<Json>(k)));
  }
  // The counts are texts in this struct, so a missing one prints as nothing and not as 0. The
  // stars are optional as a pair.
  if (okuyucu == QLatin1String("firmaPerformansi")) {
    const raporlar_arka::FirmaPerformansi f = raporlar_arka::firmaPerformansi(k);
    return f.ad + u'|' + secimli(f.puan) + u'|' + f.paket + u',' + f.dukkanGecikme + u',' + f.iptal + u'|' +
           (f.yildiz ? f.yildiz->ort + u'/' + f.yildiz->sayi : QStringLiteral("-"));
  }
  if (okuyucu == QLatin1String("kuryePerformansi")) {
    const raporlar_arka::KuryePerformansi p = raporlar_arka::kuryePerformansi(k);
    return secimli(p.puan) + u'|' + p.mesaiGec + u'|' + p.paketGec + u'|' + p.donusGec;
  }
  // The four counts are texts, the two amounts numbers. The flag between them says whether there
  // were late deliveries.
  if (okuyucu == QLatin1String("bugunOzeti")) {
    const raporlar_arka::BugunOzeti b = raporlar_arka::bugunOzeti(k);
    return b.paket + u',' + b.teslim + u',' + b.gecTeslim + u',' + b.iptal + u'|' + evetHayir(b.gecVar) +
           u'|' + sayiYazisi(b.tutar) + u',' + sayiYazisi(b.teslimTutar);
  }
  // Three flags, the pickup time, the total, which falls back to 0, and the courier's fee, which
  // may be missing.
  if (okuyucu == QLatin1String("paketBilgisi")) {
    const raporlar_arka::PaketBilgisi b = raporlar_arka::paketBilgisi(k);
    return evetHayir(b.gecTeslim) + evetHayir(b.ilan) + evetHayir(b.baska) + u'|' + secimli(b.alinma) + u'|' +
           sayiYazisi(b.genelToplam) + u'|' + secimli(b.kuryeUcreti);
  }
  if (okuyucu == QLatin1String("eskiKuryeSecenegi")) {
    const raporlar_arka::EskiKuryeSecenegi e = raporlar_arka::eskiKuryeSecenegi(k);
    return e.tel + u'|' + e.tur + u'|' + e.adSoyad;
  }
  // The share as a whole may be missing. When there is one, its slips are written without a check,
  // so a row that expects a share has to give "adisyonlar".
  if (okuyucu == QLatin1String("gecikmePayi")) {
    const std::optional<raporlar_arka::GecikmePayi> p = raporlar_arka::gecikmePayi(k);
    if (!p) return QStringLiteral("-");
    return QString::number(p->dakika) + u'|' + evetHayir(p->dukkan) + u'|' + yazi(*p->adisyonlar);
  }
  // Works in two steps: the summary reader keeps the raw product records, and each one is then
  // read by a reader of its own. Reviews and groups below follow the same pattern.
  if (okuyucu == QLatin1String("cokSatanlar")) {
    const raporlar_arka::CokSatanlarOzeti o = raporlar_arka::cokSatanlarOzeti(k);
    QStringList u;
    for (const Json &e : o.urunler) {
      const raporlar_arka::CokSatanUrun c = raporlar_arka::cokSatanUrun(e);
      u << c.ad + u'/' + c.kategori + u'/' + sayiYazisi(c.adet) + u'/' + sayiYazisi(c.onceki) + u'/' +
               sayiYazisi(c.tutar);
    }
    return sayiYazisi(o.toplamAdet) + u',' + sayiYazisi(o.toplamTutar) + u'|' + o.gun + u'|' + u.join(u' ') +
           u'|' + o.satmayanlar.join(u',');
  }
  // The count appears twice, as a number in front and as a text behind the average. The two can
  // differ, as one of the rows shows.
  if (okuyucu == QLatin1String("degerlendirmeler")) {
    const raporlar_arka::DegerlendirmeOzeti o = raporlar_arka::degerlendirmeOzeti(k);
    QStringList y;
    for (const Json &e : o.yorumlar) {
      const raporlar_arka::Degerlendirme d = raporlar_arka::degerlendirme(e);
      y << QString::number(d.yildiz) + u'/' + secimli(d.zaman) + u'/' + d.yorum;
    }
    return sayiYazisi(o.sayi) + u'|' + o.ortalama + u'|' + o.sayiMetni + u'|' + y.join(u' ');
  }
  // The last part of each group is the emphasis of its difference, written as a signed number.
  if (okuyucu == QLatin1String("gruplar")) {
    const raporlar_arka::GrupOzeti o = raporlar_arka::grupOzeti(k);
    QStringList g;
    for (const Json &e : o.gruplar) {
      const raporlar_arka::GrupSatiri s = raporlar_arka::grupSatiri(e);
      g << s.kategori + u'/' + s.siparis + u'/' + s.ortalama + u'/' + s.diger + u'/' + s.fark + u'/' +
               QString::number(s.vurgu);
    }
    return o.genel + u'|' + g.join(u' ');
  }
  // "adet" comes out rounded and in its original form side by side. The hours are handed through
  // as the record has them.
  if (okuyucu == QLatin1String("mutfakOzeti")) {
    const raporlar_arka::MutfakOzeti m = raporlar_arka::mutfakOzeti(k);
    return QString::number(m.adet) + u',' + sayiYazisi(m.adetSayi) + u'|' + m.ortalama + u'|' +
           sayiYazisi(m.gec) + u'|' + m.erkenMetni + u',' + m.gecMetni + u'|' + yazi(m.saatler);
  }
  // The average appears both as an optional number and as finished text. The share of late ones is
  // followed directly by the flag for red, without a separator.
  if (okuyucu == QLatin1String("urunHazirlama")) {
    const raporlar_arka::UrunHazirlama u = raporlar_arka::urunHazirlama(k);
    return u.ad + u'/' + u.istasyon + u'/' + u.siparis + u'|' + secimli(u.ortalama) + u',' +
           secimli(u.yazili) + u'|' + u.ortalamaMetni + u',' + u.enKotuMetni + u'|' + secimli(u.gecYuzde) +
           evetHayir(u.gecKirmizi);
  }
  if (okuyucu == QLatin1String("aracSatiri")) {
    const raporlar_arka::AracSatiri a = raporlar_arka::aracSatiri(k);
    return a.plaka + u'/' + secimli(a.surucu) + u'|' + QString::number(a.paket) + u'|' + a.ortTeslim + u',' +
           a.enUzunTeslim + u'|' + secimli(a.gider) + u',' + secimli(a.km) + u',' + secimli(a.paketBasi) +
           u',' + secimli(a.kmBasi) + u'|' + secimli(a.tuketim);
  }
  // The same three values appear first as numbers and then as texts, and at the end the minutes
  // rounded to whole ones.
  if (okuyucu == QLatin1String("digerCalisan")) {
    const raporlar_arka::DigerCalisanSatiri c = raporlar_arka::digerCalisanSatiri(k);
    return sayiYazisi(c.mesai) + u',' + sayiYazisi(c.gec) + u',' + sayiYazisi(c.ekDk) + u'|' + c.mesaiMetni +
           u',' + c.gecMetni + u',' + c.gecDkMetni + u'|' + QString::number(c.dk) + u',' +
           QString::number(c.ekDkTam);
  }
  // Nine texts, three amounts and four times. An empty text leaves just its comma, so the position
  // within the first group tells which field it is.
  if (okuyucu == QLatin1String("paketAyrintisi")) {
    const raporlar_arka::PaketAyrintisi p = raporlar_arka::paketAyrintisi(k);
    return QStringList{p.musteriAdi, p.telefon, p.adres,   p.aciklama,    p.musteriNotu,
                       p.siparisNo,  p.fisNo,   p.urunler, p.teslimKaniti}
               .join(u',') +
           u'|' + secimli(p.araToplam) + u',' + secimli(p.indirim) + u',' + secimli(p.teslimatUcreti) + u'|' +
           secimli(p.alinma) + u',' + secimli(p.teslim) + u',' + secimli(p.iptal) + u',' + secimli(p.birakma);
  }
  if (okuyucu == QLatin1String("cizelge")) {
    const raporlar_arka::Cizelge c = raporlar_arka::cizelge(k);
    QStringList o;
    for (const raporlar_arka::CizelgeOlayi &e : c.olaylar)
      o << e.tur + u'/' + QString::number(e.zaman) + u'/' + e.metin;
    return o.join(u' ') + u'|' + c.sonMetin + u',' + c.sonDurum;
  }
  if (okuyucu == QLatin1String("kanitBilgisi")) {
    const raporlar_arka::KanitBilgisi b = raporlar_arka::kanitBilgisi(k);
    return evetHayir(b.imza) + u'|' + b.gorsel + u'|' + secimli(b.zaman);
  }
  // Payments and products are written out in full, while of the closed bills only their number is
  // given; a bill is covered by the branch that follows.
  if (okuyucu == QLatin1String("restoranOzeti")) {
    const raporlar_arka::RestoranOzeti r = raporlar_arka::restoranOzeti(k);
    QStringList o, u;
    for (const raporlar_arka::RestoranOdemesi &e : r.odemeler)
      o << e.odeme + u'/' + sayiYazisi(e.toplam) + u'/' + QString::number(e.adet);
    for (const raporlar_arka::RestoranUrunu &e : r.urunler)
      u << e.ad + u'/' + QString::number(e.adet) + u'/' + sayiYazisi(e.tutar);
    return QString::number(r.adet) + u',' + QString::number(r.iptal) + u',' + sayiYazisi(r.toplam) + u'|' +
           o.join(u' ') + u'|' + u.join(u' ') + u'|' + QString::number(r.hesaplar.size());
  }
  // Each item is written as quantity, "x", name, "=" and amount, where "-" stands for an item
  // without a price.
  if (okuyucu == QLatin1String("kapananHesap")) {
    const raporlar_arka::KapananHesap h = raporlar_arka::kapananHesap(k);
    QStringList l;
    for (const raporlar_arka::HesapKalemi &e : h.kalemler)
      l << e.adet + u'x' + e.ad + u'=' + secimli(e.tutar);
    return QString::number(h.id) + u',' + QString::number(h.acilis) + u',' + QString::number(h.kapanis) +
           u'|' + h.masa + u',' + h.alan + u',' + h.odeme + u',' + sayiYazisi(h.toplam) + u'|' + l.join(u' ');
  }
  if (okuyucu == QLatin1String("olaylar")) {
    QStringList l;
    for (const Json &o : raporlar_arka::olaylar(k)) l << yazi(o);
    return l.join(u' ');
  }
  // The reader returns a pointer and no copy, with null for nothing changed. It is used while the
  // record passed in is still alive.
  if (okuyucu == QLatin1String("degisen")) {
    const Json *d = raporlar_arka::degisen(k);
    return d ? yazi(*d) : QStringLiteral("-");
  }
  // A reader name that no branch knows gives a text no row expects, so a typing error in a row
  // fails instead of passing unnoticed.
  return QStringLiteral("?");
}

}  // namespace

// The tests fall into two kinds: those that send a request and look at its body and answer, and
// the table of okuyucular(), which feeds records straight to the readers without a request.
class TstRaporlarArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(raporArkaSenaryosu(), QStringLiteral("rapor@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void yordamlar_data() {
    QTest::addColumn<int>("sira");
    // Only the index is stored, since a row's function can't travel in a test column as simply;
    // the procedure's name becomes the name of the row.
    for (int i = 0; i < raporYordamSayisi; ++i) QTest::newRow(raporYordami(i).ad) << i;
  }
  void yordamlar() {
    QFETCH(int, sira);
    const RaporYordami &y = raporYordami(sira);
    const Json cevap = bekle(y.cagri());
    // From the mixed list of five entries a filtering read returns the two maps in their order;
    // the other reads return it untouched, wrong entries included.
    QCOMPARE(yazi(cevap), y.suzulur ? yazi(Json::array({Json{{"yordam", y.ad}}, Json{{"ikinci", 1}}}))
                                    : yazi(karisikListe(y.ad)));
    const Json cagrilar = ortam.cagrilar(QString::fromLatin1(y.ad));
    // One request and no more: a read that repeats itself or asks twice fails here, even if its
    // answer is right.
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), yazi(j(y.gonderilen)));
  }

  // The week's note reaches its procedure with the courier's phone as "t";
  // an answer that is neither a list nor empty is a failure of the read.
  void notVeBeklenmeyenCevap() {
    // A negative note has to keep its sign on the way to the backend.
    bekle(raporlar_arka::kuryeNotuYaz(QStringLiteral("firma"), QStringLiteral("R1"),
                                      QStringLiteral("905321110001"), -3));
    const Json cagrilar = ortam.cagrilar(QStringLiteral("kurye_performans_notu_yaz"));
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]),
             yazi(j(R"({"sahip": "firma", "kod": "R1", "t": "905321110001", "deger": -3})")));
    // The answer is a single map where the read expects a list. It must not be taken for a list
    // with one entry.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "firma_performanslari"}, {"cevap", {{"kod", "R1"}}}});
    // Stays empty if nothing is thrown, so the comparison below fails in that case as well as on a
    // different message.
    QString hata;
    try {
      bekle(raporlar_arka::firmaPerformanslari({QStringLiteral("R1")}));
    } catch (const std::exception &e) {
      hata = QString::fromUtf8(e.what());
    }
    QCOMPARE(hata, QStringLiteral("Beklenmeyen cevap."));
  }

  // One page of the package history: its arguments as given, the records
  // that are maps with their source firms, the total cut to a whole number;
  // an answer of another shape is refused.
  void gecmisSayfasi() {
    // Null and the empty list inside the filter have to be sent as they are, not left out; the
    // body is compared with this very text further down.
    const Json arguman =
        j(R"({"firma": "R1", "sayfa": 0, "adet": 30, "ara": null, "filtre": {"durumlar": []}})");
    const raporlar_arka::GecmisSayfasi s = bekle(raporlar_arka::gecmisSayfasi(arguman));
    QCOMPARE(int(s.kayitlar.size()), 2);
    // The codes run parallel to the records, and a record without one gets an empty text. The
    // dropped entry 7 lies between the two maps and must not leave a gap in either list.
    QCOMPARE(s.kurumKodlari, QStringList({QStringLiteral("K1"), QString()}));
    // 12.9 becomes 12: the total is cut off, not rounded.
    QCOMPARE(s.toplam, 12);
    QVERIFY(s.bugun.has_value());
    QCOMPARE(yazi(*s.bugun), QStringLiteral(R"({"paket":3})"));
    const Json cagrilar = ortam.cagrilar(QStringLiteral("paket_gecmisi_sayfa"));
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), yazi(arguman));
    // Each answer has one part of the wrong kind: records as a map, the total as text, today's
    // numbers as a list, and last a list instead of the whole map.
    for (const char *cevap :
         {R"({"kayitlar": {"a": 1}})", R"({"toplam": "12"})", R"({"bugun": [1]})", "[1]"}) {
      // The answer is replaced in each round, so the four cases run one after the other within the
      // same session.
      ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "paket_gecmisi_sayfa"}, {"cevap", j(cevap)}});
      bool reddedildi = false;
      try {
        bekle(raporlar_arka::gecmisSayfasi(arguman));
      } catch (const std::runtime_error &) {
        reddedildi = true;
      }
      // Prints the answer that was accepted, as the loop itself doesn't tell which of the four it
      // was.
      QVERIFY2(reddedildi, cevap);
    }
  }

  // The attendance report and the late orders are asked together and come
  // back as [report, list]; a package's stored record is read from its tree.
  void devamVePaketKaydi() {
    // Two requests are joined into one result. The position decides what is what, the report at 0
    // and the late orders at 1, and both come back unfiltered.
    const Json iki = bekle(raporlar_arka::devamVeGecikenler(
        QStringLiteral("R1"), QStringLiteral("2026-12-19"), QStringLiteral("2026-12-20")));
    QCOMPARE(yazi(iki),
             yazi(Json::array({karisikListe("devam_raporu"), karisikListe("geciken_siparisler")})));
    const Json devam = ortam.cagrilar(QStringLiteral("devam_raporu"));
    const Json geciken = ortam.cagrilar(QStringLiteral("geciken_siparisler"));
    QCOMPARE(int(devam.size()), 1);
    QCOMPARE(int(geciken.size()), 1);
    QCOMPARE(yazi(devam[0]["govde"]),
             yazi(j(R"({"f": "R1", "baslangic": "2026-12-19", "bitis": "2026-12-20"})")));
    // The late orders get one argument more than the report, "tur_", which is sent as an explicit
    // null.
    QCOMPARE(yazi(geciken[0]["govde"]),
             yazi(j(R"({"f": "R1", "baslangic": "2026-12-19", "bitis": "2026-12-20", "tur_": null})")));
    const Json kayit = bekle(raporlar_arka::paketKaydi(QStringLiteral("R1"), QStringLiteral("p-7")));
    // The number stands in the scenario's tree under the firm's "paketGecmisi" and the key p-7, so
    // finding it shows that both parts of the path were used.
    QCOMPARE(json::metin(json::uye(kayit, "adisyonNo")), QStringLiteral("A-7"));
  }

  // A failed report still waits for the late orders, then fails.
  void devamHatasi() {
    // Only the report fails; the late orders keep their normal answer, so the error can come from
    // nowhere else.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", "devam_raporu"}, {"durum", 500}, {"hata", {{"message", "x"}}}});
    bool hata = false;
    try {
      bekle(raporlar_arka::devamVeGecikenler(QStringLiteral("R1"), QStringLiteral("2026-12-19"),
                                             QStringLiteral("2026-12-20")));
    } catch (...) {
      hata = true;
    }
    QVERIFY(hata);
    // The second request went out although the first one failed, and exactly once.
    QCOMPARE(int(ortam.cagrilar(QStringLiteral("geciken_siparisler")).size()), 1);
  }

  // The event log of the range only, each event with its key.
  void olayKaydi() {
    // The range holds the events at 5000 and 6000; the one at 100 lies before its start.
    std::unique_ptr<AgacAkisi> akis = raporlar_arka::olayKaydi(QStringLiteral("R1"), 1000, 10000);
    // The optional tells "nothing received yet" from a received but empty list, so the wait below
    // doesn't end too early.
    std::optional<QList<Json>> gelen;
    akis->dinle([&gelen](const Json &deger) { gelen = raporlar_arka::olaylar(deger); });
    QTRY_VERIFY_WITH_TIMEOUT(gelen.has_value(), 10000);
    QStringList kimlikler;
    for (const Json &o : *gelen) kimlikler << json::metin(o["_id"]);
    // Sorted because the test is about which events arrive, not about their order.
    kimlikler.sort();
    QCOMPARE(kimlikler, QStringList({QStringLiteral("e1"), QStringLiteral("e2")}));
  }

  // A row gives the reader's name, a record and the text raporOkunan() must produce from it. The
  // readers don't agree on how they take odd values, so a rule seen in one row mustn't be carried
  // over to another reader.
  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    // The same kind of text is treated in two ways: "90" minutes count as 0, but the amount
    // "1250.5" is read. The second shift ends with a text and so has no end, which gives "3000--":
    // the separator followed by the sign for missing.
    QTest::newRow("çalışan: metin tutarlar okunur, metin sayılar 0, harita olmayan mesai düşer")
        << QStringLiteral("calisanSatiri")
        << j(R"({"id": 7, "adSoyad": "Ayşe Kaya", "no": 12, "tur": "Garson", "ucretTuru": "saatlik",
                 "mesai": 3, "dk": "90", "gec": 1, "gecDk": 5.5, "ekDk": null,
                 "hakedis": "1250.5", "ucret": 120,
                 "mesailer": [{"baslangic": 1000, "bitis": 2000, "dk": 30, "gecDk": 2},
                              "bozuk", {"baslangic": 3000, "bitis": "sürüyor", "ekDk": 4}]})")
        << QStringLiteral(
               "7|Ayşe Kaya|12|Garson|saatlik|3,0,1,5.5,0|1250.5,120|1000-2000/30/2/0 3000--/0/0/4");
    QTest::newRow("çalışan: boş kayıt")
        << QStringLiteral("calisanSatiri") << j("{}") << QStringLiteral("0|||||0,0,0,0,0|0,0|");
    // Gives exactly the result of the empty record: a wrong kind of value leads to defaults and
    // not to an exception.
    QTest::newRow("çalışan: harita değil")
        << QStringLiteral("calisanSatiri") << j("[1, 2]") << QStringLiteral("0|||||0,0,0,0,0|0,0|");
    // "ayrildi" is the text "true" and doesn't count, hence "eh". Numbers as text are accepted
    // here: "4.5" gives 4.5 and "3600000" gives 3600000, while "bilinmez" falls back to 0.
    QTest::newRow("hakediş: yan, metin rakamlar, tam doğru olmayan ayrıldı")
        << QStringLiteral("hakedisSatiri")
        << j(R"({"tel": "905449990011", "sifat": "yan", "ad": "Mert", "ayrildi": "true",
                 "kaynakKurumKodu": 42, "puan": "4.5", "kazanc": null,
                 "mesaiMs": "3600000", "paket": 12, "tutar": "bilinmez"})")
        << QStringLiteral("905449990011|eh|Mert|42|4.5,-|3600000,12,0");
    // A real true does count, hence "he". The missing score stays "-", but the missing working
    // time becomes 0, because totals need a number.
    QTest::newRow("hakediş: ana, adsız, kurumsuz, kazançlı")
        << QStringLiteral("hakedisSatiri")
        << j(R"({"tel": "905321110001", "sifat": "ana", "ayrildi": true, "kazanc": "850", "paket": "7"})")
        << QStringLiteral("905321110001|he|-|-|-,850|0,7,0");
    QTest::newRow("hakediş: boş kayıt")
        << QStringLiteral("hakedisSatiri") << j("{}") << QStringLiteral("|hh|-|-|-,-|0,0,0");
    // The exit time is rounded: 1700000000000.6 ends in 1. Times of reviews and bills are cut off
    // instead.
    QTest::newRow("eski kurye: yan, kesirli çıkış en yakın tama")
        << QStringLiteral("eskiKurye")
        << j(R"({"tel": "905320000009", "tur": "yan", "adSoyad": "Eski Kurye", "cikis": 1700000000000.6,
                 "kaynakKurumKodu": "K7"})")
        << QStringLiteral("905320000009|e|Eski Kurye|1700000000001|K7");
    // A phone given as a number is left empty by this reader, whereas eskiKuryeSecenegi turns it
    // into text. The firm code 7 is dropped too, although hakedisSatiri accepts 42.
    QTest::newRow("eski kurye: metin çıkış okunmaz, sayı kurum boş")
        << QStringLiteral("eskiKurye")
        << j(R"({"tel": 905320000009, "tur": "ana", "cikis": "dün", "kaynakKurumKodu": 7})")
        << QStringLiteral("|h||-|");
    // Even 0 sets the flag here, as does any text; this is the opposite of the flags that demand
    // an exact true.
    QTest::newRow("kurye kaynağı: yanlış olmayan her değer işaretli")
        << QStringLiteral("kuryeKaynagi")
        << j(R"({"destekIsi": "evet", "ilanGecici": 0, "paylasimFirma": "F1"})") << QStringLiteral("ee|F1");
    // The sharing firm is taken only if it is a text, so the number 3 leaves it empty.
    QTest::newRow("kurye kaynağı: false ve null işaretsiz")
        << QStringLiteral("kuryeKaynagi")
        << j(R"({"destekIsi": false, "ilanGecici": null, "paylasimFirma": 3})") << QStringLiteral("hh|");
    QTest::newRow("profil: kurye yalnız tam false ile kapalı")
        << QStringLiteral("kuryeliMi") << j(R"({"kurye": false})") << QStringLiteral("h");
    QTest::newRow("profil: metin false kapatmaz")
        << QStringLiteral("kuryeliMi") << j(R"({"kurye": "false"})") << QStringLiteral("e");
    // Without a profile a business counts as one with couriers, which fits the page showing the
    // courier parts until the profile arrives.
    QTest::newRow("profil: profil yok") << QStringLiteral("kuryeliMi") << Json() << QStringLiteral("e");
    // Scores as text aren't read here, so "8.2" gives "-", but counts are taken over as text
    // either way: 120 and "2" both appear.
    QTest::newRow("firma puanı: adsız olanın kodu, metin puan yok, sayı yazıları")
        << QStringLiteral("firmaPerformansi")
        << j(R"({"kod": "DEMO01", "puan": "8.2", "paket": 120, "dukkanGecikme": 4, "iptal": "2",
                 "yildiz": {"ort": 4.5, "sayi": 12}})")
        << QStringLiteral("DEMO01|-|120,4,2|4.5/12");
    // Missing counts stay empty, hence the two bare commas; nothing is filled in with 0.
    QTest::newRow("firma puanı: yıldız harita değilse yok")
        << QStringLiteral("firmaPerformansi")
        << j(R"({"ad": "Demo Restoran", "kod": "DEMO01", "puan": 7.25, "yildiz": [4.5]})")
        << QStringLiteral("Demo Restoran|7.25|,,|-");
    // A count of 0 gives a dash even though 3 minutes are given, and so does the text "2 kez",
    // which isn't a map with its own members.
    QTest::newRow("kurye puanı: gecikmeler harita, sayısız adet çizgi")
        << QStringLiteral("kuryePerformansi")
        << j(R"({"puan": 9.1, "mesaiGec": {"adet": 2, "dk": 15}, "paketGec": {"adet": 0, "dk": 3},
                 "donusGec": "2 kez"})")
        << QStringLiteral("9.1|2 kez · 15 dk|—|—");
    QTest::newRow("kurye puanı: boş kayıt")
        << QStringLiteral("kuryePerformansi") << j("{}") << QStringLiteral("-|—|—|—");
    // The count " 9 " is trimmed to "9", while the amount "1500" becomes 0 because amounts must be
    // numbers. Two late deliveries as a number set the flag.
    QTest::newRow("bugün: eksik sayılar 0, metin tutar okunmaz")
        << QStringLiteral("bugunOzeti")
        << j(R"({"paket": 12, "teslim": " 9 ", "gecTeslim": 2, "tutar": "1500", "teslimTutar": 1250.5})")
        << QStringLiteral("12,9,2,0|e|0,1250.5");
    // "3" is shown as 3 but doesn't set the flag for late deliveries, which asks for a real
    // number. A true in place of a count becomes 0.
    QTest::newRow("bugün: metin geç sayısı geç saymaz")
        << QStringLiteral("bugunOzeti") << j(R"({"gecTeslim": "3", "iptal": true})")
        << QStringLiteral("0,0,3,0|h|0,0");
    // The text "true" and the number 1 don't set their flags, but the name of another business
    // does set the third. There is no "alinmaZamani", so "zaman" takes its place.
    QTest::newRow("paket: tam doğru olmayan işaretler, metin başka işletme, zaman yedeği")
        << QStringLiteral("paketBilgisi")
        << j(R"({"gecTeslimMi": "true", "ilan": 1, "baskaIsletme": "Komşu Büfe", "zaman": 1700000000000,
                 "genelToplam": "250", "kuryeUcreti": 45.5})")
        << QStringLiteral("hhe|1700000000000|0|45.5");
    QTest::newRow("paket: alınma zamanı öncelikli, boş ücret yok")
        << QStringLiteral("paketBilgisi")
        << j(R"({"gecTeslimMi": true, "ilan": true, "baskaIsletme": false, "alinmaZamani": 5000, "zaman": 9000,
                 "genelToplam": 320.75, "kuryeUcreti": null})")
        << QStringLiteral("eeh|5000|320.75|-");
    // "zaman" steps in for a missing pickup time, not for an unreadable one: "dün" is present, so
    // the result is "-" although 9000 would be at hand.
    QTest::newRow("paket: metin alınma zamanı okunmaz")
        << QStringLiteral("paketBilgisi") << j(R"({"alinmaZamani": "dün", "zaman": 9000})")
        << QStringLiteral("hhh|-|0|-");
    QTest::newRow("eski kurye seçeneği: sayı telefon, kırpılmış ad")
        << QStringLiteral("eskiKuryeSecenegi")
        << j(R"({"tel": 905320000009, "tur": "yan", "adSoyad": " Eski "})")
        << QStringLiteral("905320000009|yan|Eski");
    // 12.7 minutes are cut to 12. The slips keep their own kinds, so "12" stays a text and 13 a
    // number.
    QTest::newRow("gecikme payı: dükkanın")
        << QStringLiteral("gecikmePayi")
        << j(R"({"dk": 12.7, "sorumlu": "dukkan", "adisyonlar": ["12", 13]})")
        << QStringLiteral("12|e|[\"12\",13]");
    // 9999999999 doesn't fit into an int and is held at a quarter of its largest value, 536870911.
    // The slips may also be a single text and are passed on as such.
    QTest::newRow("gecikme payı: kuryenin, sınırda kırpılır")
        << QStringLiteral("gecikmePayi")
        << j(R"({"dk": 9999999999, "sorumlu": "kurye", "adisyonlar": "1,2"})")
        << QString::number(INT_MAX / 4) + QStringLiteral("|h|\"1,2\"");
    QTest::newRow("gecikme payı: metin dakika sayılmaz")
        << QStringLiteral("gecikmePayi") << j(R"({"dk": "5", "sorumlu": "kurye"})") << QStringLiteral("-");
    // A share exists for "dukkan" and "kurye"; with anyone else responsible the whole record is
    // left out, even with valid minutes.
    QTest::newRow("gecikme payı: başka sorumlu sayılmaz")
        << QStringLiteral("gecikmePayi") << j(R"({"dk": 5, "sorumlu": "musteri"})") << QStringLiteral("-");
    // Here quantities given as text are read, "12" as 12, and only the unreadable "çok" becomes 0.
    // Ayran has no category, hence the two slashes after its name.
    QTest::newRow("çok satanlar: metin sayılar okunur, harita olmayan ürün ve metin olmayan ad düşer")
        << QStringLiteral("cokSatanlar") << j(R"({"toplamAdet": "42", "toplamTutar": 1250.5, "gun": 7,
                 "urunler": [{"ad": "Adana Dürüm", "kategori": "Dürüm", "adet": "12", "onceki": 9, "tutar": "2400"},
                             3, {"ad": "Ayran", "adet": "çok"}],
                 "satmayanlar": ["Künefe", 5, null, "Salata"]})")
        << QStringLiteral("42,1250.5|7|Adana Dürüm/Dürüm/12/9/2400 Ayran//0/0/0|Künefe,Salata");
    QTest::newRow("çok satanlar: boş cevap")
        << QStringLiteral("cokSatanlar") << j("{}") << QStringLiteral("0,0|||");
    // A rating of 9 is held at 5, but the text "3" isn't read and gives 0. The time ending in .8
    // is cut, so it stays at 1700000000000.
    QTest::newRow("değerlendirmeler: yıldız sınırda, kesirli zaman, metin zaman yok")
        << QStringLiteral("degerlendirmeler")
        << j(R"({"sayi": 2, "ortalama": 4.5, "yorumlar": [{"yildiz": 9, "zaman": 1700000000000.8, "yorum": "Hızlı"},
                 "x", {"yildiz": "3", "zaman": "dün"}]})")
        << QStringLiteral("2|4.5|2|5/1700000000000/Hızlı 0/-/");
    // The number used for calculating is 0, while the text to be shown still says 3.
    QTest::newRow("değerlendirmeler: metin sayı sıfır sayılır")
        << QStringLiteral("degerlendirmeler") << j(R"({"sayi": "3"})") << QStringLiteral("0||3|");
    // A difference of 3.5 is written with a plus sign and emphasised as 1, one of -4 as -1. Tatlı
    // has the text "9" as its average and no value for the others, so both show a dash, yet its
    // order count "8" is kept.
    QTest::newRow("gruplar: farkın vurgusu, sayı olmayan dakika çizgi")
        << QStringLiteral("gruplar")
        << j(R"({"genelDk": 12.5, "gruplar": [{"kategori": "Izgara", "siparis": 40, "ortalamaDk": 15, "digerDk": 11.5,
                 "farkDk": 3.5}, {"kategori": "Tatlı", "siparis": "8", "ortalamaDk": "9", "farkDk": -4}, 7]})")
        << QStringLiteral("12,5 dk|Izgara/40/15 dk/11,5 dk/+3,5 dk/1 Tatlı/8/–/–/-4 dk/-1");
    // 41.6 orders give 42 for display and 41.6 for calculating. The average "12.5" is a text and
    // counts as 0.
    QTest::newRow("mutfak: kesirli adet en yakın tama, metin ortalama sıfır")
        << QStringLiteral("mutfakOzeti")
        << j(R"({"adet": 41.6, "ortSure": "12.5", "gec": 5, "erken": 36, "saatler": [{"saat": 12}]})")
        << QStringLiteral("42,41.6|0|5|36,5|[{\"saat\":12}]");
    // Without "gec" the number is 0, but both texts stay empty. Missing hours are handed on as
    // null.
    QTest::newRow("mutfak: ondalık virgülle")
        << QStringLiteral("mutfakOzeti") << j(R"({"adet": 3, "ortSure": 12.5})")
        << QStringLiteral("3,3|12,5|0|,|null");
    // 30 itself already counts as red. The written time "8" is a text and therefore missing, while
    // 9.5 appears both as a number and as "9,5 dk".
    QTest::newRow("ürün hazırlama: geç yüzde 30'da kırmızı, metin süre yok")
        << QStringLiteral("urunHazirlama")
        << j(R"({"ad": "Lahmacun", "istasyon": "Fırın", "siparis": 64, "ortalamaDk": 9.5, "yazili": "8",
                 "enKotuDk": 21, "gecYuzde": 30})")
        << QStringLiteral("Lahmacun/Fırın/64|9.5,-|9,5 dk,21 dk|30e");
    // No late share means no red either: "-" is followed directly by "h".
    QTest::newRow("ürün hazırlama: boş")
        << QStringLiteral("urunHazirlama") << j("{}") << QStringLiteral("//|-,-|–,–|-h");
    // 17.4 packages become 17. A gap in the calculated values is "-", while the display texts use
    // a dash of their own for "40", which is no number.
    QTest::newRow("araç: boş şoför atanmamış, metin gider yok")
        << QStringLiteral("aracSatiri")
        << j(R"({"plaka": "34 VLN 01", "surucuAd": "", "paket": 17.4, "ortTeslimDk": 18, "enUzunTeslimDk": "40",
                 "gider": "850", "km": 212.5, "paketBasi": 12.75, "kmBasi": null, "tuketim": 6.8})")
        << QStringLiteral("34 VLN 01/-|17|18 dk,–|-,212.5,12.75,-|6,8");
    QTest::newRow("araç: sayı şoför adı sayılmaz")
        << QStringLiteral("aracSatiri") << j(R"({"plaka": "34 VLN 02", "surucuAd": 5})")
        << QStringLiteral("34 VLN 02/-|0|–,–|-,-,-,-|-");
    QTest::newRow("araç: şoför") << QStringLiteral("aracSatiri") << j(R"({"surucuAd": "Kemal Yıldız"})")
                                 << QStringLiteral("/Kemal Yıldız|0|–,–|-,-,-,-|-");
    // The late count "3" is 0 as a number but still appears in the text group. 10559.6 minutes
    // round to 10560 and 95.5 to 96, with the exact 95.5 kept in the first group.
    QTest::newRow("diğer çalışan: metin sayılar 0, dakikalar en yakın tama")
        << QStringLiteral("digerCalisan")
        << j(R"({"mesai": 22, "gec": "3", "ekDk": 95.5, "gecDk": 14, "dk": 10559.6})")
        << QStringLiteral("22,0,95.5|22,3,14|10560,96");
    // A phone number given as a number becomes text, but the true in "teslimKaniti" doesn't and
    // leaves that field empty. The discount "10" and the time "dün" are treated as missing, not as
    // 0.
    QTest::newRow("paket ayrıntısı: sayı telefon metin olur, kırpılır, metin tutar ve zaman yok")
        << QStringLiteral("paketAyrintisi")
        << j(R"({"musteriAdi": " Derya Şahin ", "telefon": 5321234567, "adres": "Moda Cd. 140", "urunler": "2 x Ayran",
                 "teslimKaniti": true, "araToplam": 400, "indirim": "10", "teslimatUcreti": 15.5,
                 "alinmaZamani": 1766240000000, "teslimZamani": "dün", "iptalZamani": null})")
        << QStringLiteral(
               "Derya Şahin,5321234567,Moda Cd. 140,,,,,2 x Ayran,|400,-,15.5|1766240000000,-,-,-");
    // Nine empty texts leave eight commas; amounts and times are missing one by one.
    QTest::newRow("paket ayrıntısı: boş")
        << QStringLiteral("paketAyrintisi") << j("{}") << QStringLiteral(",,,,,,,,|-,-,-|-,-,-,-");
    // 1000.9 is cut to 1000 and "x" becomes 0, so an event with an unreadable time stays in the
    // list. Only the 4, which is no map, is dropped.
    QTest::newRow("zaman çizelgesi: harita olmayan olay düşer, metin zaman 0")
        << QStringLiteral("cizelge")
        << j(R"({"olaylar": [{"tur": "geldi", "zaman": 1000.9, "metin": "Paket geldi"}, 4,
                             {"tur": "atandi", "zaman": "x", "metin": 5}],
                 "son": {"metin": "Teslim edildi", "durum": "teslim"}})")
        << QStringLiteral("geldi/1000/Paket geldi atandi/0/|Teslim edildi,teslim");
    QTest::newRow("zaman çizelgesi: son harita değil")
        << QStringLiteral("cizelge") << j(R"({"son": "bitti"})") << QStringLiteral("|,");
    // "imza" alone sets the flag; a photograph in the next row gives "h", and its missing image
    // becomes an empty text.
    QTest::newRow("teslim kanıtı: imza")
        << QStringLiteral("kanitBilgisi") << j(R"({"tur": "imza", "gorsel": "data:x", "zaman": 5000})")
        << QStringLiteral("e|data:x|5000");
    QTest::newRow("teslim kanıtı: fotoğraf, metin zaman")
        << QStringLiteral("kanitBilgisi") << j(R"({"tur": "foto", "zaman": "dün"})")
        << QStringLiteral("h||-");
    // Counts are cut, 12.9 to 12 and 2.7 to 2. The second payment has no usable name and the
    // amount "5" isn't read, yet the entry stays as "/0/2". Two of the three entries of "liste"
    // are maps.
    QTest::newRow("restoran içi: kesirli sayılar kesilir, harita olmayanlar düşer")
        << QStringLiteral("restoranOzeti") << j(R"({"adet": 12.9, "iptal": "2", "toplam": 1840.5,
                 "odemeler": [{"odeme": "Nakit", "toplam": 600, "adet": 4}, 1, {"odeme": 3, "toplam": "5", "adet": 2.7}],
                 "urunler": [{"ad": "Çay", "adet": 30, "tutar": 450}, "x"], "liste": [{"id": 1}, 2, {"id": 3}]})")
        << QStringLiteral("12,0,1840.5|Nakit/600/4 /0/2|Çay/30/450|2");
    // The amount is quantity times price: 2 x 35 = 70. "bir" is no number, so 0 x 120 = 0, while
    // water without a price gets "-" and not 0. The quantity 1.5 is kept uncut, but the closing
    // time 61000.5 is cut.
    QTest::newRow("kapanan hesap: sayı masa, fiyatsız kalem tutarsız, metin adet 0")
        << QStringLiteral("kapananHesap")
        << j(R"({"id": "7", "acilis": 1000, "kapanis": 61000.5, "masa": 4, "alan": "Salon", "odeme": "Kart", "toplam": 320,
                 "kalemler": [{"adet": 2, "ad": "Ayran", "fiyat": 35}, {"adet": "bir", "ad": "Künefe", "fiyat": 120},
                              {"adet": 1.5, "ad": "Su"}, 9]})")
        << QStringLiteral("0,1000,61000|4,Salon,Kart,320|2xAyran=70 0xKünefe=0 1.5xSu=-");
    // Unlike names and phones in other readers, the table's name keeps its blanks at both ends.
    QTest::newRow("kapanan hesap: metin masa kırpılmaz")
        << QStringLiteral("kapananHesap") << j(R"({"masa": " Bahçe 11 "})")
        << QStringLiteral("0,0,0| Bahçe 11 ,,,0|");
    // The key replaces an "_id" already in the record: "eski" becomes "c". The key is what
    // identifies the event in the log.
    QTest::newRow("olaylar: harita olmayan olay düşer, anahtar _id olur")
        << QStringLiteral("olaylar") << j(R"({"a": {"tur": "x"}, "b": 5, "c": {"tur": "y", "_id": "eski"}})")
        << QStringLiteral(R"({"tur":"x","_id":"a"} {"tur":"y","_id":"c"})");
    // A list has no keys from which an "_id" could be made, so it yields nothing, even though its
    // entry is a map.
    QTest::newRow("olaylar: liste olay vermez")
        << QStringLiteral("olaylar") << j(R"([{"tur": "x"}])") << QString();
    QTest::newRow("değişen: harita") << QStringLiteral("degisen") << j(R"({"degisen": {"fiyat": [10, 12]}})")
                                     << QStringLiteral(R"({"fiyat":[10,12]})");
    QTest::newRow("değişen: liste sayılmaz")
        << QStringLiteral("degisen") << j(R"({"degisen": [1]})") << QStringLiteral("-");
    // The record itself may be of the wrong kind; the reader answers with null and doesn't try to
    // look up a member in the number.
    QTest::newRow("değişen: kayıt harita değil")
        << QStringLiteral("degisen") << j("3") << QStringLiteral("-");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    // All fields are compared in one text, so a failure shows the complete record next to the
    // expected one.
    QCOMPARE(raporOkunan(okuyucu, kayit), beklenen);
  }
};

QTEST_MAIN(TstRaporlarArka)
#include "tst_raporlar_arka.moc"
