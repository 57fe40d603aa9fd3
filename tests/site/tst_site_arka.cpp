// The web shop's backend file against the stand-in: each call reaches its
// own procedure with the keys the cards send, in their order; and each read
// turns the answer into its record, an odd value (a text for a number, a
// number for a flag, a list for a map) reading as missing, never as a value.
#include <QtTest>

#include "oturumlu_ortam.h"
#include "site/site_arka.h"

using namespace destek;

namespace {

// These are the answers a test gets unless it sets its own. The site section comes with kanalAcik
// false, so that opening it in yazimlar has a closed channel to open first.
Json siteArkaSenaryosu() {
  return j(R"({
    "kullanicilar": [{"id": "u-1", "email": "sahip@t.test", "sifre": "sifre123", "app_metadata": {}}],
    "rpc": {
      "bolumlerim": {"cevap": [{"bolum": "whatsapp", "ad": "WhatsApp", "acik": true},
        {"bolum": "site", "ad": "Web sitesi", "acik": false, "kanalAcik": false, "kanal": "site"}]},
      "kanallarim": {"cevap": {"kanallar": {"api": false, "site": false, "masa": true}}},
      "kanal_secimi_kaydet": {"bos": true},
      "bolum_ayarla": {"bos": true},
      "firma_sitesi_kurulum": {"cevap": null},
      "firma_sitesi_otomatik": {"bos": true},
      "site_urunlerini_ac": {"bos": true},
      "firma_sitesi_yayinla": {"bos": true},
      "firma_sitesi_durumu": {"cevap": {"yayinda": true, "kapali": false}},
      "firma_sitesi_kapat": {"cevap": true},
      "toplu_durumum": {"cevap": {"toplu": true, "buAy": 3, "teslimKm": 4.5}},
      "toplu_ayarla": {"cevap": {"toplu": false}},
      "site_siparis_siniri": {"cevap": {"saatlik": 20, "telefon": 3, "sonSaat": 2}},
      "site_siparis_siniri_kaydet": {"cevap": {"saatlik": 30, "telefon": 0}}
    }})");
}

// One letter per flag lets several stand side by side without a separator: "eh" is a first flag on
// and a second one off.
QString e(bool b) { return b ? QStringLiteral("e") : QStringLiteral("h"); }
// A missing optional shows as "-", while a present but empty text stays empty, so the two cannot
// be confused in a comparison.
QString yok(const std::optional<QString> &m) { return m.value_or(QStringLiteral("-")); }

// The month count appears twice, as number and as text, because the record keeps both: "çok" reads
// as 0 in the number and stays "çok" in the text. A missing radius shows as "-" and not as 0.
QString topluYazisi(const site_arka::Toplu &t) {
  return e(t.toplu) + u'|' + QString::number(t.buAy) + u'|' + t.buAyMetni + u'|' +
         (t.teslimKm ? QString::number(*t.teslimKm) : QStringLiteral("-"));
}
// Both limits are texts in the record, so a missing one leaves nothing between the bars: two
// missing limits and no last hour give "||-".
QString sinirYazisi(const site_arka::Sinir &s) {
  return s.saatlik + u'|' + s.telefon + u'|' + yok(s.sonSaat);
}

// What the read of `yordam` made of the stand-in's answer, as one text;
// "yok" for no record.
QString okunan(const QString &yordam) {
  // The procedure name picks the read to run. Each branch waits for the answer with bekle and then
  // flattens the record, so one text comparison covers every field listed in it.
  if (yordam == QLatin1String("toplu_durumum")) {
    const auto t = bekle(site_arka::toplu(QStringLiteral("F1")));
    return t ? topluYazisi(*t) : QStringLiteral("yok");
  }
  if (yordam == QLatin1String("site_siparis_siniri")) {
    const auto s = bekle(site_arka::sinir(QStringLiteral("F1")));
    return s ? sinirYazisi(*s) : QStringLiteral("yok");
  }
  if (yordam == QLatin1String("firma_sitesi_durumu")) {
    const auto d = bekle(site_arka::siteDurumu(QStringLiteral("F1")));
    return d ? e(d->yayinda) + e(d->kapali) : QStringLiteral("yok");
  }
  if (yordam == QLatin1String("firma_sitesi_kurulum")) {
    const auto k = bekle(site_arka::kurulum(QStringLiteral("F1")));
    if (!k) return QStringLiteral("yok");
    QStringList l{e(k->tamam)};
    // Only git is optional and can show "-"; the other fields are plain texts that leave bare
    // colons when empty. A step without a usable value therefore reads "::::-:".
    for (const site_arka::Adim &a : k->adimlar)
      l << a.adim + u':' + a.durum + u':' + a.baslik + u':' + a.metin + u':' + yok(a.git) + u':' + a.eylem;
    return l.join(u' ');
  }
  // The procedure answers with a list of sections, and the read picks the one whose key is "site";
  // no such entry means no record.
  if (yordam == QLatin1String("bolumlerim")) {
    const auto b = bekle(site_arka::bolum(QStringLiteral("F1"), QStringLiteral("site")));
    if (!b) return QStringLiteral("yok");
    return b->bolum + u'|' + b->ad + u'|' + b->aciklama + u'|' + e(b->acik) + e(b->uygun) +
           e(b->kanalKapali) + u'|' + yok(b->kanal);
  }
  // This differs from "yok" on purpose: a row with a misspelt procedure name fails its comparison
  // instead of passing as a missing record.
  return QStringLiteral("?");
}

}  // namespace

// One signed-in environment serves all tests of the class. Qt Test runs init and cleanup around
// each data row, not just around each function, and the checks for exactly one call depend on the
// calls of earlier rows being gone.
class TstSiteArka : public QObject {
  Q_OBJECT
  OturumluOrtam ortam;

 private Q_SLOTS:
  void initTestCase() { ortam.kur(siteArkaSenaryosu(), QStringLiteral("sahip@t.test")); }
  void init() { ortam.hazirla(); }
  void cleanup() { ortam.bitir(); }

  // Each read against its answer: well-formed values as given, the odd ones
  // as missing; an answer that is no map is no record.
  void okuyucular_data() {
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<Json>("cevap");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("pazar: tam kayıt")
        << QStringLiteral("toplu_durumum") << j(R"({"toplu": true, "buAy": 3, "teslimKm": 4.5})")
        << QStringLiteral("e|3|3|4.5");
    // The text "4.5" is not converted, so the radius is missing. The absent month count gives 0 as
    // number and an empty text.
    QTest::newRow("pazar: yarıçap metin")
        << QStringLiteral("toplu_durumum") << j(R"({"toplu": true, "teslimKm": "4.5"})")
        << QStringLiteral("e|0||-");
    QTest::newRow("pazar: yarıçap null")
        << QStringLiteral("toplu_durumum") << j(R"({"teslimKm": null})") << QStringLiteral("h|0||-");
    // The number 1 does not count as true, so the flag is off. The month text has no number in it,
    // yet it is kept as text beside the 0.
    QTest::newRow("pazar: bayrak sayı, ay metin")
        << QStringLiteral("toplu_durumum") << j(R"({"toplu": 1, "buAy": "çok"})")
        << QStringLiteral("h|0|çok|-");
    QTest::newRow("pazar: liste") << QStringLiteral("toplu_durumum") << j("[1]") << QStringLiteral("yok");
    QTest::newRow("pazar: null") << QStringLiteral("toplu_durumum") << j("null") << QStringLiteral("yok");
    QTest::newRow("sınır: tam kayıt")
        << QStringLiteral("site_siparis_siniri") << j(R"({"saatlik": 20, "telefon": 3, "sonSaat": 2})")
        << QStringLiteral("20|3|2");
    // A map and a flag are both no limit: each reads as an empty text, never as a written-out
    // "true" or 1.
    QTest::newRow("sınır: harita ve bayrak")
        << QStringLiteral("site_siparis_siniri") << j(R"({"saatlik": {"a": 1}, "telefon": true})")
        << QStringLiteral("||-");
    QTest::newRow("sınır: metin") << QStringLiteral("site_siparis_siniri") << j(R"("20")")
                                  << QStringLiteral("yok");
    QTest::newRow("durum: yayında kapalı")
        << QStringLiteral("firma_sitesi_durumu") << j(R"({"yayinda": true, "kapali": true})")
        << QStringLiteral("ee");
    QTest::newRow("durum: bayraklar metin")
        << QStringLiteral("firma_sitesi_durumu") << j(R"({"yayinda": "true", "kapali": 1})")
        << QStringLiteral("hh");
    QTest::newRow("durum: sayı") << QStringLiteral("firma_sitesi_durumu") << j("1") << QStringLiteral("yok");
    // The list holds four entries. The text "x" and the number 3 are skipped, but the last one is
    // a map and stays as a step, although 7, null and 5 are all unusable: it shows as "::::-:".
    QTest::newRow("kurulum: adımlar, harita olmayan atlanır")
        << QStringLiteral("firma_sitesi_kurulum")
        << j(R"({"tamam": true, "adimlar": [{"adim": "taslak", "durum": "tamam", "baslik": "Taslak", )"
             R"("metin": "Hazır", "git": "#site", "eylem": "urun_kanali"}, "x", 3, )"
             R"({"adim": 7, "durum": null, "git": 5}]})")
        << QStringLiteral("e taslak:tamam:Taslak:Hazır:#site:urun_kanali ::::-:");
    // A map where the list should be costs only the steps. The record itself remains, with "evet"
    // read as not true, which leaves the single letter "h".
    QTest::newRow("kurulum: adımlar harita")
        << QStringLiteral("firma_sitesi_kurulum") << j(R"({"tamam": "evet", "adimlar": {"adim": "taslak"}})")
        << QStringLiteral("h");
    // Null is a valid answer here and means no record, unlike the text in kurulumReddi, which
    // raises an error.
    QTest::newRow("kurulum: null") << QStringLiteral("firma_sitesi_kurulum") << j("null")
                                   << QStringLiteral("yok");
    // The section leaves out uygun and it still reads as on, so that flag defaults to true.
    // kanalAcik false turns into kanalKapali true, hence "eee".
    QTest::newRow("bölüm: kanalı kapalı")
        << QStringLiteral("bolumlerim") << j(R"([{"bolum": "site", "ad": "Web sitesi", "aciklama": "Kendi",
                                                    "acik": true, "kanalAcik": false, "kanal": "site"}])")
        << QStringLiteral("site|Web sitesi|Kendi|eee|site");
    // Odd values fall back to each flag's own default: acik 1 is off, uygun "hayir" stays on, and
    // kanalAcik 0 is not a real false, so the channel does not count as closed. That gives "heh".
    QTest::newRow("bölüm: tuhaf değerler")
        << QStringLiteral("bolumlerim")
        << j(R"([{"bolum": "site", "ad": 5, "acik": 1, "uygun": "hayir", "kanalAcik": 0, "kanal": 3}])")
        << QStringLiteral("site|||heh|-");
    QTest::newRow("bölüm: uygun değil")
        << QStringLiteral("bolumlerim") << j(R"([{"bolum": "site", "uygun": false}])")
        << QStringLiteral("site|||hhh|-");
    QTest::newRow("bölüm: yok") << QStringLiteral("bolumlerim") << j(R"([{"bolum": "whatsapp"}, 4])")
                                << QStringLiteral("yok");
  }
  void okuyucular() {
    QFETCH(QString, yordam);
    QFETCH(Json, cevap);
    QFETCH(QString, beklenen);
    // The answer has to be in place before okunan sends its request, otherwise the read would meet
    // the scenario's answer.
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", json::ss(yordam)}, {"cevap", cevap}});
    QCOMPARE(okunan(yordam), beklenen);
    const Json c = ortam.cagrilar(yordam);
    // Exactly one call shows that an odd answer does not make the read ask again.
    QCOMPARE(int(c.size()), 1);
  }

  // A setup answer that is neither a map nor null is refused, not read as
  // "no setup".
  void kurulumReddi() {
    ortam.arka().cevapAyarla(Json{{"tur", "rpc"}, {"ad", "firma_sitesi_kurulum"}, {"cevap", "tamam"}});
    // Catching the base class accepts any standard exception; the test fixes that the read fails,
    // not with which type.
    const auto h = hataYakala<std::exception>(site_arka::kurulum(QStringLiteral("F1")));
    QVERIFY(h);
  }

  // The writes: each reaches its procedure with the cards' keys in order.
  void yazimlar_data() {
    QTest::addColumn<QString>("yazim");
    QTest::addColumn<QString>("yordam");
    QTest::addColumn<QString>("govde");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("pazar") << QStringLiteral("topluAyarla") << QStringLiteral("toplu_ayarla")
                           << yazi(j(R"({"f": "F1", "acik": true, "km": 4.5})"))
                           << QStringLiteral("h|3|3|4.5");
    // A limit of 0 is a value and reads "0", not empty. The answer has no sonSaat, so the last
    // part is "-".
    QTest::newRow("sınır") << QStringLiteral("sinirKaydet") << QStringLiteral("site_siparis_siniri_kaydet")
                           << yazi(j(R"({"f": "F1", "saatlik": 30, "telefon": 0})"))
                           << QStringLiteral("30|0|-");
    QTest::newRow("kapat") << QStringLiteral("kapat") << QStringLiteral("firma_sitesi_kapat")
                           << yazi(j(R"({"f": "F1", "kapali": true})")) << QStringLiteral("e");
    // This write and the ones below give back no value, so the expected result is empty and the
    // check rests on the request body.
    QTest::newRow("otomatik") << QStringLiteral("otomatikHazirla") << QStringLiteral("firma_sitesi_otomatik")
                              << yazi(j(R"({"f": "F1"})")) << QString();
    QTest::newRow("ürünler") << QStringLiteral("urunleriAc") << QStringLiteral("site_urunlerini_ac")
                             << yazi(j(R"({"f": "F1"})")) << QString();
    // The call takes only the firm's code; the flag in the body is added by yayinla itself.
    QTest::newRow("yayınla") << QStringLiteral("yayinla") << QStringLiteral("firma_sitesi_yayinla")
                             << yazi(j(R"({"f": "F1", "yayinla": true})")) << QString();
    QTest::newRow("bölüm kanalıyla") << QStringLiteral("bolumuAc") << QStringLiteral("bolum_ayarla")
                                     << yazi(j(R"({"f": "F1", "bolum": "site", "acik": true})")) << QString();
  }
  void yazimlar() {
    QFETCH(QString, yazim);
    QFETCH(QString, yordam);
    QFETCH(QString, govde);
    QFETCH(QString, sonuc);
    const QString kod = QStringLiteral("F1");
    QString s;
    if (yazim == QLatin1String("topluAyarla")) {
      // This is the state before the save. Its values differ from the defaults, so a field that
      // was lost instead of carried over would show in the result.
      site_arka::Toplu once;
      once.toplu = true;
      once.buAy = 3;
      once.buAyMetni = QStringLiteral("3");
      once.teslimKm = 4.5;
      s = topluYazisi(bekle(site_arka::topluAyarla(kod, true, 4.5, once)));
    } else if (yazim == QLatin1String("sinirKaydet")) {
      const auto r = bekle(site_arka::sinirKaydet(kod, 30, 0));
      s = r ? sinirYazisi(*r) : QStringLiteral("yok");
    } else if (yazim == QLatin1String("kapat")) {
      s = e(bekle(site_arka::kapat(kod, true)));
    } else if (yazim == QLatin1String("otomatikHazirla")) {
      bekle(site_arka::otomatikHazirla(kod));
    } else if (yazim == QLatin1String("urunleriAc")) {
      bekle(site_arka::urunleriAc(kod));
    } else if (yazim == QLatin1String("yayinla")) {
      bekle(site_arka::yayinla(kod));
    } else if (yazim == QLatin1String("bolumuAc")) {
      // bolumuAc needs the section's record, not just its key, so the section is read first. This
      // relies on the scenario's own list: with the last list set in okuyucular there would be no
      // "site" entry.
      const auto b = bekle(site_arka::bolum(kod, QStringLiteral("site")));
      QVERIFY(b);
      bekle(site_arka::bolumuAc(kod, *b));
      // The channel closed in the section is opened first.
      QCOMPARE(int(ortam.cagrilar(QStringLiteral("kanal_secimi_kaydet")).size()), 1);
    }
    QCOMPARE(s, sonuc);
    const Json c = ortam.cagrilar(yordam);
    QCOMPARE(int(c.size()), 1);
    // The body is compared as text, and the row's expected body went through the same yazi, so
    // spacing in the row's literal does not matter.
    QCOMPARE(yazi(c[0]["govde"]), govde);
  }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
QTEST_MAIN(TstSiteArka)
#include "tst_site_arka.moc"
