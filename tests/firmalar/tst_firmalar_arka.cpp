// The firms' backend file against the stand-in: every procedure function
// reaches its own procedure with the map it is given, keys in their order;
// and its readers take the odd values a backend sends (numbers as text, flags
// that are not exactly true, missing members) as the screens expect them.
#include <QtTest>
#include <functional>

#include "firmalar/firmalar_arka.h"
#include "oturumlu_ortam.h"

using namespace destek;

namespace {

// One row of the table below. The name serves three times: as the key of the scripted answer, as
// the name of the test row and as the name under which the recorded calls are looked up.
struct FirmaYordami {
  const char *ad;
  // The parameter is taken by value, so the caller's map stays as it was for the later comparison.
  // Only functions with exactly this signature fit the table, as default arguments do not carry
  // over to a function pointer.
  QCoro::Task<Json> (*cagri)(Json);
};

// Every procedure of the backend file with the one it must call.
const FirmaYordami firmaYordamlari[] = {
    {"firma_satis_urunleri", &firmalar_arka::satisUrunleriniOku},
    {"firma_urun_talebi", &firmalar_arka::urunTalebiGonder},
    {"firma_listem", &firmalar_arka::firmaListem},
    {"firma_listesinden_cikar", &firmalar_arka::firmaListesindenCikar},
    {"firma_baglanti_yanitla", &firmalar_arka::baglantiYanitla},
    {"profil_stoklari", &firmalar_arka::profilStoklari},
    {"profil_stok_aktar", &firmalar_arka::profilStokAktar},
    {"profil_calisanlari", &firmalar_arka::profilCalisanlari},
    {"profil_calisan_gorevlendir", &firmalar_arka::profilCalisanGorevlendir},
    {"profil_araclari", &firmalar_arka::profilAraclari},
    {"profil_arac_al", &firmalar_arka::profilAracAl},
    {"firma_kurdugu_havuzlar", &firmalar_arka::firmaKurduguHavuzlar},
    {"firma_arac_talepleri", &firmalar_arka::aracTalepleri},
    {"firma_kiralik_araclari", &firmalar_arka::kiralikAraclar},
    {"arac_talebi_karar", &firmalar_arka::aracTalebiKarar},
    {"arac_talebi_iptal", &firmalar_arka::aracTalebiIptal},
    {"firma_kurye_durumu", &firmalar_arka::firmaKuryeDurumunuOku},
    {"kurye_gonder", &firmalar_arka::kuryeGonder},
    {"bolge_firma_ara", &firmalar_arka::bolgeFirmaAra},
    {"tedarikci_kartlari", &firmalar_arka::tedarikciKartlari},
    {"satin_alma_gonder", &firmalar_arka::satinAlmaGonder},
    {"tedarikci_degerlendir", &firmalar_arka::tedarikciDegerlendir},
    {"tedarikci_site_kaydet", &firmalar_arka::tedarikciSiteKaydet},
    {"tedarikciler", &firmalar_arka::tedarikciler},
    {"stok_siparis_onerileri", &firmalar_arka::stokSiparisOnerileri},
    {"satin_almalarim", &firmalar_arka::satinAlmalarim},
    {"tedarik_ayarim", &firmalar_arka::tedarikAyarim},
    {"satin_alma_olustur", &firmalar_arka::satinAlmaOlustur},
    {"tedarik_ayari_kaydet", &firmalar_arka::tedarikAyariKaydet},
    {"tedarikci_kaydet", &firmalar_arka::tedarikciKaydet},
    {"stok_ara", &firmalar_arka::stokAra},
    {"stok_tedarikci_ata", &firmalar_arka::stokTedarikciAta},
    {"firma_gelen_kurye_istekleri", &firmalar_arka::gelenKuryeIstekleri},
    {"firma_mesai_istekleri", &firmalar_arka::mesaiIstekleri},
    {"firma_kurye_istegi_yanitla", &firmalar_arka::kuryeIstegiYanitla},
    {"firma_mesai_istegi_yanitla", &firmalar_arka::mesaiIstegiYanitla},
    {"firma_kurye_otomatik_kabul", &firmalar_arka::kuryeOtomatikKabul},
    {"mesai_donusum_onaylarim", &firmalar_arka::donusumOnaylarim},
    {"mesai_donusum_onayi_yanitla", &firmalar_arka::donusumOnayiYanitla},
    {"mesai_donusum_onayini_kaldir", &firmalar_arka::donusumOnayiniKaldir},
    {"firma_odeme_takvimi", &firmalar_arka::odemeTakvimi},
    {"firma_odeme_takvimi_oner", &firmalar_arka::odemeTakvimiOner},
    {"firma_odeme_takvimi_onayla", &firmalar_arka::odemeTakvimiOnayla},
    {"firma_odeme_takvimi_sil", &firmalar_arka::odemeTakvimiSil},
    {"firma_kurye_fiyatlari", &firmalar_arka::kuryeFiyatlari},
    {"firma_kurye_fiyat_kabul", &firmalar_arka::kuryeFiyatKabul},
    {"firma_kurye_fiyat_oner", &firmalar_arka::kuryeFiyatOner},
    {"firma_kurye_hesabi", &firmalar_arka::kuryeHesabi},
    {"firma_kurye_payi_kaydet", &firmalar_arka::kuryePayiKaydet},
    {"firma_kurye_payi_sil", &firmalar_arka::kuryePayiSil},
    {"firma_kurye_tahsilat", &firmalar_arka::kuryeTahsilat},
    {"firma_kurye_tahsilat_sil", &firmalar_arka::kuryeTahsilatSil},
};

// Each procedure answers with its own name.
Json firmaArkaSenaryosu() {
  Json rpc = Json::object();
  // The answers differ from each other, so a function wired to a neighbour's procedure brings back
  // the wrong name. For firma_listem the entry is {"cevap": {"yordam": "firma_listem"}}.
  for (const FirmaYordami &y : firmaYordamlari) rpc[y.ad] = {{"cevap", {{"yordam", y.ad}}}};
  // The account's e-mail must stay equal to the one initTestCase signs in with.
  return Json{{"kullanicilar", j(R"([{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123",
                                       "app_metadata": {}}])")},
              {"rpc", rpc}};
}

// What a reader made of a record, as one text.
QString okunan(const QString &okuyucu, const Json &k) {
  // Flags are written side by side without a separator: "eh" means the first is true and the
  // second false.
  const auto e = [](bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); };
  // An absent number becomes "-", which keeps it apart from a real 0.
  const auto sayi = [](const std::optional<qint64> &n) {
    return n ? QString::number(*n) : QStringLiteral("-");
  };
  // An absent text becomes "-", while one that is present but empty leaves nothing between the
  // separators.
  const auto metin = [](const std::optional<QString> &m) { return m ? *m : QStringLiteral("-"); };
  if (okuyucu == QLatin1String("firmaKaydi")) {
    const firmalar_arka::FirmaKaydi f = firmalar_arka::firmaKaydi(k);
    QStringList y = f.yetenekler.values();
    // Sorted so that the expected text does not depend on the order in which the container hands
    // out its values.
    y.sort();
    return f.kod + u'|' + f.ad + u'|' + e(f.tedarikci) + e(f.profil) + u'|' + sayi(f.gelen) + u'|' +
           y.join(u',');
  }
  if (okuyucu == QLatin1String("satisUrunleri")) {
    QStringList l;
    // The id goes through yazi as JSON, so its type stays visible: the number gives 101, the text
    // gives "k-2" with its quotes.
    for (const firmalar_arka::SatisUrunu &u : firmalar_arka::satisUrunleri(k))
      l << yazi(u.id) + u':' + u.ad + u':' + u.kategori + u':' + QString::number(u.fiyat);
    return l.join(u' ');
  }
  if (okuyucu == QLatin1String("tedarikSiparisi")) {
    const firmalar_arka::TedarikSiparisi s = firmalar_arka::tedarikSiparisi(k);
    QStringList l;
    for (const firmalar_arka::SiparisKalemi &c : s.kalemler) l << c.ad + u'/' + c.birim;
    // QString::number keeps six significant digits of a floating value by default. 250.5 comes out
    // whole, but a total such as 12345.67 would read 12345.7 in a new row.
    return s.no + u'|' + e(s.otomatik) + e(s.epostaGitti) + u'|' + sayi(s.zaman) + u'|' + l.join(u',') +
           u'|' + QString::number(s.toplam) + u'|' + metin(s.kalanDk);
  }
  if (okuyucu == QLatin1String("bolgeFirmasi")) {
    const firmalar_arka::BolgeFirmasi b = firmalar_arka::bolgeFirmasi(k);
    // Only the presence of a location is written, not its coordinates.
    return b.kod + u'|' + (b.konum ? QStringLiteral("konum") : QStringLiteral("-")) + u'|' + metin(b.km) +
           u'|' + e(b.tedarikci) + e(b.baglantiYok) + u'|' + QString::number(b.urunSayisi) + u'|' +
           metin(b.telefon);
  }
  if (okuyucu == QLatin1String("odemeTakvimi")) {
    const firmalar_arka::OdemeTakvimi o = firmalar_arka::odemeTakvimiKaydi(k);
    // The day appears in three forms so that a fallback can be told from a real first day: "cuma"
    // gives 1, "-" and cuma, whereas a readable "5" gives 5 in all three.
    return metin(o.periyot) + u'|' + QString::number(o.gun) + u'|' + sayi(o.gunTam) + u'|' + o.gunYazisi;
  }
  if (okuyucu == QLatin1String("mesaiIstegi")) {
    const firmalar_arka::MesaiIstegi m = firmalar_arka::mesaiIstegi(k);
    QStringList g;
    // A day off hides its start time, so a day that carries both a start and the izin flag shows
    // as izin.
    for (const firmalar_arka::ProgramGunu &p : m.program)
      g << (p.izin ? QStringLiteral("izin") : p.baslangic);
    return m.kimlik + u'|' + m.ad + u'|' + e(m.benAraci) + e(m.araciIstedi) + u'|' + metin(m.baslangic) +
           u'|' + g.join(u',');
  }
  // No row expects this text, so a misspelt reader name in a row fails.
  return QStringLiteral("?");
}

}  // namespace

// Two data-driven tests share one signed-in environment. It is set up once, then Qt Test wraps
// each data row in init and cleanup, so hazirla and bitir run in pairs around every row.
class TstFirmalarArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(firmaArkaSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void yordamlar_data() {
    QTest::addColumn<int>("sira");
    // The row carries an index, which keeps the function pointer out of the test data. The loop
    // follows the table's size, so a new procedure needs only its line there.
    for (int i = 0; i < int(std::size(firmaYordamlari)); ++i) QTest::newRow(firmaYordamlari[i].ad) << i;
  }
  void yordamlar() {
    QFETCH(int, sira);
    const FirmaYordami &y = firmaYordamlari[sira];
    // The keys are not in alphabetical order (a stands last) and one value is null, so the final
    // text comparison notices a body that was re-sorted or lost its null member.
    const Json gonderilen = j(R"({"f": "B1", "h": "F2", "kalemler": [{"urunId": 7, "adet": 2}], "a": null})");
    const Json cevap = bekle(y.cagri(gonderilen));
    QCOMPARE(yazi(cevap), yazi(Json{{"yordam", y.ad}}));
    const Json cagrilar = ortam.cagrilar(QString::fromLatin1(y.ad));
    // QCOMPARE leaves the function on a mismatch, so element 0 below is read only when exactly one
    // call was recorded.
    QCOMPARE(int(cagrilar.size()), 1);
    QCOMPARE(yazi(cagrilar[0]["govde"]), yazi(gonderilen));
  }

  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("kayit");
    QTest::addColumn<QString>("beklenen");
    // The text "true" in profil reads as h, and arac with 1 and kurye with "evet" drop out of the
    // abilities.
    QTest::newRow("firma: sayı kodu, metin gelen, yalnız tam doğru yetenek")
        << QStringLiteral("firmaKaydi")
        << j(R"({"kod": 42, "ad": "Anadolu Toptan", "tedarikci": true, "profil": "true", "gelen": "3",
                 "yetenek": {"urun": true, "arac": 1, "havuz": true, "kurye": "evet"}})")
        << QStringLiteral("42|Anadolu Toptan|eh|3|havuz,urun");
    QTest::newRow("firma: boş kayıt") << QStringLiteral("firmaKaydi") << j("{}") << QStringLiteral("||hh|-|");
    // An array in place of a map must read exactly like the empty record above.
    QTest::newRow("firma: liste değil harita")
        << QStringLiteral("firmaKaydi") << j("[1, 2]") << QStringLiteral("||hh|-|");
    // The category 3 is not text and becomes empty, hence the two colons after Su; the unreadable
    // price "bedava" becomes 0.
    QTest::newRow("satılan ürünler: harita olmayanlar düşer, metin fiyat okunur")
        << QStringLiteral("satisUrunleri")
        << j(R"([{"id": 101, "ad": "Ayran", "kategori": "İçecek", "fiyat": "12.5"}, 5,
                 {"id": "k-2", "ad": "Su", "kategori": 3, "fiyat": "bedava"}])")
        << QStringLiteral("101:Ayran:İçecek:12.5 \"k-2\":Su::0");
    // teslim cannot be read as a time, so gonderim is taken, although olusturma is readable too.
    QTest::newRow("satın alma: ilk okunur zaman, eksik birim adet, boş kalan dakika yok")
        << QStringLiteral("tedarikSiparisi")
        << j(R"({"id": 9, "kaynak": "otomatik", "epostaGonderim": "dun", "teslim": "x",
                 "gonderim": "1742032800000", "olusturma": 1741946400000,
                 "kalemler": [{"ad": "Un", "birim": "kg"}, {"ad": "Tuz"}], "toplam": "250.5",
                 "takip": {"asama": "yolda", "kalanDk": null}})")
        << QStringLiteral("9|ee|1742032800000|Un/kg,Tuz/adet|250.5|-");
    QTest::newRow("satın alma: sayı kalan dakika metin olur")
        << QStringLiteral("tedarikSiparisi")
        << j(R"({"id": "s1", "takip": {"asama": "yolda", "kalanDk": 12}})")
        << QStringLiteral("s1|hh|-||0|12");
    // lat is text, so there is no location even though lng is a number. The count "7.9" is cut to
    // 7, and a phone sent as a number counts as absent.
    QTest::newRow("bölge firması: konum yalnız sayılarla, tedarikçi 0 değil")
        << QStringLiteral("bolgeFirmasi")
        << j(R"({"kod": "F9", "lat": "41.0", "lng": 29.0, "km": "2.5", "tedarikci": 0, "durum": null,
                 "urunSayisi": "7.9", "telefon": 905321110001})")
        << QStringLiteral("F9|-|2.5|he|7|-");
    // Here tedarikci is the text "evet" and still counts as true, unlike the strict flags of
    // firmaKaydi.
    QTest::newRow("bölge firması: bağlı, metin telefon")
        << QStringLiteral("bolgeFirmasi")
        << j(R"({"kod": "F1", "lat": 41.0, "lng": 29.0, "tedarikci": "evet", "durum": "bagli",
                 "telefon": "0532 111 00 01"})")
        << QStringLiteral("F1|konum|-|eh|0|0532 111 00 01");
    QTest::newRow("ödeme günü: metin gün")
        << QStringLiteral("odemeTakvimi") << j(R"({"periyot": "haftalik", "gun": "5"})")
        << QStringLiteral("haftalik|5|5|5");
    QTest::newRow("ödeme günü: okunamayan gün 1 sayılır")
        << QStringLiteral("odemeTakvimi") << j(R"({"periyot": 3, "gun": "cuma"})")
        << QStringLiteral("-|1|-|cuma");
    // The result has seven days. Pazartesi keeps 09:00; Salı is off by its start text, Çarşamba by
    // its flag, Perşembe because its value is no map, and the three days not sent are off as well.
    QTest::newRow("mesai isteği: adsız olanın telefonu, tam doğru olmayan aracı, izinli günler")
        << QStringLiteral("mesaiIstegi")
        << j(R"({"id": 5, "tel": "905320000009", "benAraci": "true", "isteyen": "araci",
                 "veri": {"baslangic": "09:00", "program": {"Pazartesi": {"baslangic": "09:00"},
                          "Salı": {"baslangic": "izin"}, "Çarşamba": {"baslangic": "10:00", "izin": true},
                          "Perşembe": "yok"}}})")
        << QStringLiteral("5|905320000009|he|09:00|09:00,izin,izin,izin,izin,izin,izin");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, kayit);
    QFETCH(QString, beklenen);
    // The whole record is compared as one text, so a failure prints all its fields, expected
    // beside actual.
    QCOMPARE(okunan(okuyucu, kayit), beklenen);
  }
};

QTEST_MAIN(TstFirmalarArka)
#include "tst_firmalar_arka.moc"
