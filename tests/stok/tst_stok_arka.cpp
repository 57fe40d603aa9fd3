// The stock home's backend file against the stand-in: every procedure
// function reaches its own procedure with the business and its own keys in
// their order and reads the answer into records; and its readers take the odd
// values a backend sends (numbers as text, null amounts, missing names,
// answers that are no map or no list) as the stock screens expect them.
#include <QtTest>

#include "oturumlu_ortam.h"
#include "platform/ayarlar.h"
#include "stok/stok_arka.h"

using namespace destek;

namespace {

// Feeds fixed JSON answers to the stok_arka calls and readers and compares what comes back as flat
// text. The calls go through the shared ortam: initTestCase loads it with the scenario once, and
// init and cleanup run around each data row. The yordamlar rows check both the records read and
// the request body that was recorded, while the hatalar rows put a failing answer in place of the
// normal one. The okuyucular rows skip the backend and hand JSON straight to a reader. In both
// paths the Metni helpers turn records into one string, so their separators and the expected texts
// must change together.
const char *const stokArkaYordamlari[] = {"stok_urunlerden_olustur", "el_terminallerim",
                                          "depo_terminali_ekle", "el_terminali_sil", "stok_teslim_farklari"};

// Each procedure answers with a fixed answer of its own.
Json stokArkaSenaryosu() {
  Json rpc = Json::object();
  // One count is a number and the other is text on purpose: the expected "3/4" holds only if the
  // call's own reading accepts both forms.
  rpc["stok_urunlerden_olustur"] = {{"cevap", j(R"({"urun": 3, "malzeme": "4"})")}};
  // The "garson" entry is there to be filtered out, and the third entry lacks sonGorulme so that
  // an absent time is covered too. Two procedures share this list, so the add test proves that the
  // answer is read, not that "Depo 3" appears in it.
  const Json terminaller =
      j(R"([{"id": 1, "tur": "depo", "ad": "Depo 1", "anahtar": "k1", "sonGorulme": 1742032800000},
                                 {"id": 2, "tur": "garson", "ad": "Salon"},
                                 {"id": 3, "tur": "depo", "ad": "Depo 2", "anahtar": "k3"}])");
  rpc["el_terminallerim"] = {{"cevap", terminaller}};
  rpc["depo_terminali_ekle"] = {{"cevap", terminaller}};
  // Only a "garson" entry is left, so after the filter the deletion reads as an empty list.
  rpc["el_terminali_sil"] = {{"cevap", j(R"([{"id": 2, "tur": "garson", "ad": "Salon"}])")}};
  // The delivery line carries neither "metin" nor "zaman", which is why its expected text ends in
  // "Un//0": an empty text, then a zero time.
  rpc["stok_teslim_farklari"] = {
      {"cevap", j(R"({"siparisler": [{"id": 12, "cariAd": "Anadolu Toptan", "durum": "teslim",
                                      "teslim": 1742032800000, "olusturma": 1741946400000,
                                      "kalemler": [{"ad": "Un", "birim": "kg", "istenen": 10, "gelen": 8,
                                                    "fark": -2}],
                                      "teslimatlar": [{"zaman": 1742032800000, "durum": "islendi",
                                                       "satirlar": [{"durum": "eksik", "miktar": 8,
                                                                     "eklenen": 8, "birim": "kg",
                                                                     "ad": "Un"}]}]}],
                       "urunler": [], "eslesmeyen": []})")}};
  // The email is the one initTestCase passes to ortam.kur; change the two together.
  return Json{{"kullanicilar", j(R"([{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123",
                                       "app_metadata": {}}])")},
              {"rpc", rpc}};
}

// Keeps a missing number apart from a real zero: no value gives "-", 0 gives "0". The precision of
// 15 matters for millisecond times, because the default of 6 digits would turn 1742032800000 into
// 1.74203e+12.
QString sayiMetni(const std::optional<double> &d) {
  return d ? QString::number(*d, 'g', 15) : QStringLiteral("-");
}

// The id goes through yazi and so keeps its JSON form: the text id a prints with quotes, the
// number 6 without. That lets a row tell the two kinds apart. An empty list gives an empty string.
QString terminalMetni(const QList<stok_arka::DepoTerminali> &l) {
  QStringList p;
  for (const stok_arka::DepoTerminali &t : l)
    p << yazi(t.id) + u':' + t.ad + u':' + t.anahtar + u':' + sayiMetni(t.sonGorulme);
  return p.join(u' ');
}

// The order is durum, miktar, eklenen, birim, ad, metin, zaman. Only the amounts and the name can
// show "-"; a missing unit or metin leaves nothing between its slashes, as in
// "bilinmiyor/2/-//-/iki kasa/0".
QString satirMetni(const stok_arka::FarkSatiri &s) {
  return s.durum + u'/' + sayiMetni(s.miktar) + u'/' + sayiMetni(s.eklenen) + u'/' + s.birim + u'/' +
         s.ad.value_or(QStringLiteral("-")) + u'/' + s.metin + u'/' + QString::number(s.zaman, 'g', 15);
}

// Writes orders, then products, then unmatched days, marked "s:", "u:" and "e:". An empty section
// adds no part at all, so a report with three empty sections is the empty string.
QString farkMetni(const stok_arka::TeslimFarklari &f) {
  QStringList p;
  for (const stok_arka::FarkSiparisi &s : f.siparisler) {
    QStringList k;
    for (const stok_arka::SiparisKalemi &c : s.kalemler)
      k << c.ad + u'/' + c.birim + u'/' + sayiMetni(c.istenen) + u'/' + sayiMetni(c.gelen) + u'/' +
               QString::number(c.fark);
    QStringList t;
    for (const stok_arka::Teslimat &e : s.teslimatlar) {
      QStringList st;
      for (const stok_arka::FarkSatiri &x : e.satirlar) st << satirMetni(x);
      // The brackets keep the commas between a delivery's lines apart from the commas between
      // deliveries. A delivery with no lines still shows, as "0/[]" when its time and state are
      // empty too.
      t << QString::number(e.zaman, 'g', 15) + u'/' + e.durum + u'[' + st.join(u',') + u']';
    }
    p << QStringLiteral("s:") + s.id + u'|' + s.cariAd + u'|' + s.durum + u'|' + sayiMetni(s.teslim) + u'|' +
             QString::number(s.olusturma, 'g', 15) + u'|' + k.join(u',') + u'|' + t.join(u',');
  }
  for (const stok_arka::FarkUrunu &u : f.urunler) {
    QStringList pr;
    for (const stok_arka::UrunParcasi &x : u.parcalar)
      pr << QString::number(x.zaman, 'g', 15) + u'/' + x.durum + u'/' + sayiMetni(x.miktar) + u'/' + x.birim;
    // Each of the four amounts is optional on its own: in the test data geldi "0" prints 0, while
    // a null fazla prints "-".
    p << QStringLiteral("u:") + u.ad + u'|' + u.birim + u'|' + sayiMetni(u.geldi) + u'|' +
             sayiMetni(u.eksik) + u'|' + sayiMetni(u.fazla) + u'|' + sayiMetni(u.yanlis) + u'|' +
             pr.join(u',');
  }
  for (const stok_arka::EslesmeyenGun &g : f.eslesmeyen) {
    QStringList st;
    for (const stok_arka::FarkSatiri &x : g.satirlar) st << satirMetni(x);
    p << QStringLiteral("e:") + g.gun + u'|' + st.join(u',');
  }
  return p.join(u' ');
}

// What a reader made of an answer, as one text.
QString stokOkunan(const QString &okuyucu, const Json &c) {
  // The reader is picked by the name in the data row. A misspelt name falls through to "?", which
  // no row expects, so it fails instead of passing unnoticed.
  if (okuyucu == QLatin1String("urunlerdenSonuc")) {
    const stok_arka::UrunlerdenSonuc s = stok_arka::urunlerdenSonuc(c);
    return QString::number(s.urun) + u'/' + QString::number(s.malzeme);
  }
  if (okuyucu == QLatin1String("depoTerminalleri")) return terminalMetni(stok_arka::depoTerminalleri(c));
  if (okuyucu == QLatin1String("teslimFarklari")) return farkMetni(stok_arka::teslimFarklari(c));
  if (okuyucu == QLatin1String("profilAdi")) return stok_arka::profilAdi(c).value_or(QStringLiteral("-"));
  if (okuyucu == QLatin1String("telefonSatiri")) {
    const stok_arka::TelefonSatiri t = stok_arka::telefonSatiri(c);
    // The two flags are written as words or "-", so a wrong flag can be read directly from the
    // failure message.
    return t.ad + u'|' + t.birim + u'|' + (t.eslesti ? QStringLiteral("eslesti") : QStringLiteral("-")) +
           u'|' + t.stokAd + u'|' + (t.islendi ? QStringLiteral("islendi") : QStringLiteral("-"));
  }
  return QStringLiteral("?");
}

}  // namespace

class TstStokArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

  // The one recorded call of `yordam`, its body as text.
  QString tekCagri(const char *yordam) {
    // A wrong number of calls is returned as text, such as "0 çağrı", instead of being asserted
    // here. The caller's comparison with the expected body then fails and shows the count.
    const Json cagrilar = ortam.cagrilar(QString::fromLatin1(yordam));
    if (cagrilar.size() != 1) return QStringLiteral("%1 çağrı").arg(cagrilar.size());
    return yazi(cagrilar[0]["govde"]);
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(stokArkaSenaryosu(), QStringLiteral("sahip@t.test")); }
  // Two rows call stok_urunlerden_olustur and each expects exactly one recorded call, so calls
  // must not carry over from one row to the next.
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  void yordamlar_data() {
    QTest::addColumn<QString>("islev");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("okunan");
    // The double 2.0 must be sent as 2, not 2.0. Bodies are compared as text, so number format and
    // key order both count.
    QTest::newRow("ürünlerden kalem: tam başlangıç tam sayı gider")
        << QStringLiteral("urunlerdenOlustur2") << QStringLiteral("stok_urunlerden_olustur")
        << QStringLiteral(R"({"f":"B1","baslangic":2})") << QStringLiteral("3/4");
    QTest::newRow("ürünlerden kalem: kesirli başlangıç olduğu gibi")
        << QStringLiteral("urunlerdenOlustur2.5") << QStringLiteral("stok_urunlerden_olustur")
        << QStringLiteral(R"({"f":"B1","baslangic":2.5})") << QStringLiteral("3/4");
    QTest::newRow("depo terminalleri: yalnız depo türü")
        << QStringLiteral("depoTerminalleriniOku") << QStringLiteral("el_terminallerim")
        << QStringLiteral(R"({"f":"B1"})") << QStringLiteral("1:Depo 1:k1:1742032800000 3:Depo 2:k3:-");
    QTest::newRow("depo terminali ekle: yeni liste okunur")
        << QStringLiteral("depoTerminaliEkle") << QStringLiteral("depo_terminali_ekle")
        << QStringLiteral(R"({"f":"B1","ad":"Depo 3"})")
        << QStringLiteral("1:Depo 1:k1:1742032800000 3:Depo 2:k3:-");
    // The id is sent as the JSON text "t-7", quotes included. The expected result is empty because
    // the answer holds no "depo" entry; QString treats null and empty as equal.
    QTest::newRow("depo terminali sil: kimliği olduğu gibi geri gider")
        << QStringLiteral("depoTerminaliSil") << QStringLiteral("el_terminali_sil")
        << QStringLiteral(R"({"f":"B1","id":"t-7"})") << QString();
    QTest::newRow("teslim farkları: gün sayısıyla")
        << QStringLiteral("teslimFarklariniOku") << QStringLiteral("stok_teslim_farklari")
        << QStringLiteral(R"({"f":"B1","gun":60})")
        << QStringLiteral(
               "s:12|Anadolu Toptan|teslim|1742032800000|1741946400000|Un/kg/10/8/-2|"
               "1742032800000/islendi[eksik/8/8/kg/Un//0]");
  }
  void yordamlar() {
    QFETCH(QString, islev);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(QString, okunan);
    const QString kod = QStringLiteral("B1");
    QString sonuc;
    // Both row names lead to the same call; the ".5" ending alone decides whether 2.5 or 2.0 is
    // sent.
    if (islev == QLatin1String("urunlerdenOlustur2") || islev == QLatin1String("urunlerdenOlustur2.5")) {
      const auto s =
          bekle(stok_arka::urunlerdenOlustur(kod, islev.endsWith(QLatin1String(".5")) ? 2.5 : 2.0));
      sonuc = QString::number(s.urun) + u'/' + QString::number(s.malzeme);
    } else if (islev == QLatin1String("depoTerminalleriniOku")) {
      sonuc = terminalMetni(bekle(stok_arka::depoTerminalleriniOku(kod)));
    } else if (islev == QLatin1String("depoTerminaliEkle")) {
      sonuc = terminalMetni(bekle(stok_arka::depoTerminaliEkle(kod, QStringLiteral("Depo 3"))));
    } else if (islev == QLatin1String("depoTerminaliSil")) {
      sonuc = terminalMetni(bekle(stok_arka::depoTerminaliSil(kod, Json("t-7"))));
    } else if (islev == QLatin1String("teslimFarklariniOku")) {
      sonuc = farkMetni(bekle(stok_arka::teslimFarklariniOku(kod, 60)));
    }
    QCOMPARE(sonuc, okunan);
    // This also catches a row whose islev matches no branch: sonuc stays empty, which could equal
    // an empty okunan, but no call was recorded and the body comparison fails.
    QCOMPARE(tekCagri(yordam.toLatin1().constData()), govde);
  }

  // A failed call reaches the caller; nothing is read as an empty answer.
  void hatalar_data() {
    QTest::addColumn<QString>("yordam");
    for (const char *y : stokArkaYordamlari) QTest::newRow(y) << QString::fromLatin1(y);
  }
  void hatalar() {
    QFETCH(QString, yordam);
    // The 500 answer is set only for the procedure named in the row; the others keep their
    // scenario answers.
    ortam.arka().cevapAyarla(
        Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"durum", 500}, {"hata", {{"message", "x"}}}});
    const QString kod = QStringLiteral("B1");
    bool atti = false;
    try {
      // The last branch takes whatever name is left, now stok_teslim_farklari. A name added to
      // stokArkaYordamlari needs its own branch, or the row would call teslimFarklariniOku, whose
      // answer is still a good one, and nothing would be thrown.
      if (yordam == QLatin1String("stok_urunlerden_olustur"))
        bekle(stok_arka::urunlerdenOlustur(kod, 1));
      else if (yordam == QLatin1String("el_terminallerim"))
        bekle(stok_arka::depoTerminalleriniOku(kod));
      else if (yordam == QLatin1String("depo_terminali_ekle"))
        bekle(stok_arka::depoTerminaliEkle(kod, QStringLiteral("D")));
      else if (yordam == QLatin1String("el_terminali_sil"))
        bekle(stok_arka::depoTerminaliSil(kod, Json(1)));
      else
        bekle(stok_arka::teslimFarklariniOku(kod));
    } catch (...) {
      // Any exception type counts; the test fixes that the failure is thrown, not what it carries.
      atti = true;
    }
    QVERIFY(atti);
  }

  void okuyucular_data() {
    QTest::addColumn<QString>("okuyucu");
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("beklenen");
    // The 2.5 shows that a fractional count is kept and not cut to a whole number.
    QTest::newRow("ürünlerden: metin sayılar okunur")
        << QStringLiteral("urunlerdenSonuc") << j(R"({"urun": "5", "malzeme": 2.5})")
        << QStringLiteral("5/2.5");
    QTest::newRow("ürünlerden: harita değil, sayı değil")
        << QStringLiteral("urunlerdenSonuc") << j(R"([{"urun": 5}])") << QStringLiteral("0/0");
    QTest::newRow("ürünlerden: okunamayan metin 0")
        << QStringLiteral("urunlerdenSonuc") << j(R"({"urun": "beş", "malzeme": null})")
        << QStringLiteral("0/0");
    // Of five entries two remain. The number 5, the entry without "tur" and the one whose "tur" is
    // a list are dropped. The numeric key 42 is read as text, but a sonGorulme sent as text counts
    // as missing, so "-" is expected. The last entry has no name or key and gives "6:::-".
    QTest::newRow("terminaller: harita olmayan ve türsüz düşer, metin tür de depo değilse")
        << QStringLiteral("depoTerminalleri")
        << j(R"([{"tur": "depo", "id": "a", "ad": "D1", "anahtar": 42, "sonGorulme": "1742032800000"}, 5,
                 {"id": 3}, {"tur": ["depo"], "id": 4}, {"tur": "depo", "id": 6, "ad": null}])")
        << QStringLiteral("\"a\":D1:42:- 6:::-");
    QTest::newRow("terminaller: liste değil")
        << QStringLiteral("depoTerminalleri") << j(R"({"tur": "depo"})") << QString();
    QTest::newRow("farklar: harita değil") << QStringLiteral("teslimFarklari") << j("[1, 2]") << QString();
    QTest::newRow("farklar: liste olmayan bölümler boş")
        << QStringLiteral("teslimFarklari")
        << j(R"({"siparisler": {"id": 1}, "urunler": 3, "eslesmeyen": null})") << QString();
    // Text numbers are accepted here, including the olusturma time. Unlike the terminal list, a
    // delivery that is no map is kept as an empty one, so the 5 becomes "0/[]". The unreadable
    // time "x" becomes 0, null amounts become "-", and a null customer name becomes empty text.
    QTest::newRow("farklar: metin sayılar, boş miktar yok, adsız satır")
        << QStringLiteral("teslimFarklari")
        << j(R"({"siparisler": [{"id": "S-1", "cariAd": null, "durum": "bekliyor", "teslim": null,
                                 "olusturma": "1741946400000",
                                 "kalemler": [{"ad": "Süt", "birim": "lt", "istenen": "12", "gelen": null,
                                               "fark": "-12"}],
                                 "teslimatlar": [5, {"zaman": "x", "durum": "bekliyor",
                                                     "satirlar": [{"durum": "bilinmiyor", "miktar": "2",
                                                                   "eklenen": null, "metin": "iki kasa"}]}]}],
                 "urunler": [{"ad": "Süt", "birim": "lt", "geldi": "0", "eksik": 12, "fazla": null,
                              "parcalar": [{"zaman": 1742032800000, "durum": "eksik", "miktar": "3.5",
                                            "birim": "lt"}]}],
                 "eslesmeyen": [{"gun": "2026-12-14", "satirlar": [{"durum": "yanlis", "miktar": 1,
                                                                    "birim": "adet", "ad": null,
                                                                    "metin": "kırık yumurta",
                                                                    "zaman": 1742032800000}]}]})")
        << QStringLiteral(
               "s:S-1||bekliyor|-|1741946400000|Süt/lt/12/-/-12|0/[],0/bekliyor[bilinmiyor/2/-//-/iki "
               "kasa/0] u:Süt|lt|0|12|-|-|1742032800000/eksik/3.5/lt "
               "e:2026-12-14|yanlis/1/-/adet/-/kırık yumurta/1742032800000");
    QTest::newRow("profil: metin") << QStringLiteral("profilAdi") << j(R"({"profil": "restoran"})")
                                   << QStringLiteral("restoran");
    QTest::newRow("profil: boş") << QStringLiteral("profilAdi") << j(R"({"profil": null})")
                                 << QStringLiteral("-");
    QTest::newRow("profil: harita değil")
        << QStringLiteral("profilAdi") << j(R"(["restoran"])") << QStringLiteral("-");
    QTest::newRow("telefon satırı: eşleşmiş, işlenmiş")
        << QStringLiteral("telefonSatiri")
        << j(R"({"ad": "un", "birim": "kg", "stokId": 4, "stokAd": "Un", "islendi": true})")
        << QStringLiteral("un|kg|eslesti|Un|islendi");
    // Any of the ids 4 or "7" makes a match, but islendi needs the JSON value true: the text
    // "true" here and the number 1 in the next row both read as not processed.
    QTest::newRow("telefon satırı: metin kimlik de eşleşme, metin doğru işlenmiş değil")
        << QStringLiteral("telefonSatiri")
        << j(R"({"ad": "süt", "stokId": "7", "stokAd": "Süt", "islendi": "true"})")
        << QStringLiteral("süt||eslesti|Süt|-");
    // A numeric name is read as the text "3", and a null unit becomes empty.
    QTest::newRow("telefon satırı: boş kimlik eşleşme değil")
        << QStringLiteral("telefonSatiri") << j(R"({"ad": 3, "birim": null, "stokId": null, "islendi": 1})")
        << QStringLiteral("3||-||-");
    QTest::newRow("telefon satırı: harita değil")
        << QStringLiteral("telefonSatiri") << j("[]") << QStringLiteral("||-||-");
  }
  void okuyucular() {
    QFETCH(QString, okuyucu);
    QFETCH(Json, cevap);
    QFETCH(QString, beklenen);
    QCOMPARE(stokOkunan(okuyucu, cevap), beklenen);
  }

  // No profile map at all gives no profile text.
  void profilYok() { QVERIFY(!stok_arka::profilAdi(std::nullopt)); }

  // A terminal's page is the web address, "/depo/" and its key.
  void depoAdresi() {
    // The map holds nothing but the key, so the address is shown to need neither an id nor a
    // "tur".
    QCOMPARE(stok_arka::depoAdresi(stok_arka::depoTerminali(j(R"({"anahtar": "xyz"})"))),
             ayarlar::webAdresi() + QStringLiteral("/depo/xyz"));
  }
};

// Supplies main for the test class. The moc include below it is needed because a Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TstStokArka)
#include "tst_stok_arka.moc"
