// Writes between the demo's linked firms that the next read gives back: the
// courier account's share and payments, the agreed payment day, the shift
// requests and their automatic acceptance, a link request answered, a
// support courier accepted or refused, and the courier firm's attendance,
// which calls a courier absent only an hour after his planned start; a
// courier sharing answered, offered, accepted and ended by its two sides; a
// vehicle asked of a linked firm, answered by it or taken back by the asker.
#include <QDateTime>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoFirmaYazimlari : public QObject, DemoSunucusu {
  Q_OBJECT

  static Json kimlikli(const Json &liste, const char *alan, const Json &deger) {
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()) == deger) return k;
    return nullptr;
  }
  Json hesap(const char *f, const char *h) {
    return rpc(QStringLiteral("firma_kurye_hesabi"), Json{{"f", f}, {"h", h}});
  }
  Json takvim(const char *f, const char *h) {
    return rpc(QStringLiteral("firma_odeme_takvimi"), Json{{"f", f}, {"h", h}});
  }
  Json mesaiIstegi(int id) {
    return kimlikli(rpc(QStringLiteral("firma_mesai_istekleri"), Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}}),
                    "id", Json(id));
  }
  static Json alani(const Json &k, const char *a) { return k.is_object() ? k.value(a, Json()) : Json(); }
  int durum(const char *ad, const Json &govde) { return cagir(QString::fromLatin1(ad), govde).durum; }

  // A courier sharing as each side reads it: the giver's incoming list and
  // the asker's outgoing one, and whether one of the giver's main couriers
  // is already lent.
  Json paylasim(const char *f, const char *liste, int id) {
    return kimlikli(rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", f}}).value(liste, Json::array()),
                    "id", Json(id));
  }
  Json paylasimda(const char *tel) {
    return kimlikli(
               rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", "DEMO01"}}).value("kuryelerim", Json()),
               "tel", Json(tel))
        .value("paylasimda", Json());
  }

  Json aracTalebi(const char *f, const char *h, const Json &id) {
    return kimlikli(rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", f}, {"h", h}}), "id", id);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The courier's share is read back under its kind (staff or
  // self-employed), the other kind untouched; dropped, it is gone. A share
  // with no rule is refused.
  void kuryePayi_data() {
    QTest::addColumn<bool>("esnaf");
    QTest::newRow("sigortali") << false;
    QTest::newRow("esnaf") << true;
  }
  void kuryePayi() {
    QFETCH(bool, esnaf);
    const char *alan = esnaf ? "kuryePayiEsnaf" : "kuryePayi";
    const char *oteki = esnaf ? "kuryePayi" : "kuryePayiEsnaf";
    const Json duzen{{"tur", "sadecePaketBasi"}, {"paketBasiUcret", 42}};
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(alan, Json("yok")), Json());
    QCOMPARE(durum("firma_kurye_payi_kaydet",
                   Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"duzen", duzen}, {"esnaf", esnaf}}),
             200);
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(alan, Json()), duzen);
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(oteki, Json("yok")), Json());
    // Another firm's account keeps its own.
    QCOMPARE(hesap("HIZLI01", "MODA-BURGER").value(alan, Json("yok")), Json());
    const Json yeni{{"tur", "sadecePaketBasi"}, {"paketBasiUcret", 48}};
    QCOMPARE(durum("firma_kurye_payi_kaydet",
                   Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"duzen", yeni}, {"esnaf", esnaf}}),
             200);
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(alan, Json()), yeni);
    QCOMPARE(durum("firma_kurye_payi_kaydet",
                   Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"duzen", Json::object()}, {"esnaf", esnaf}}),
             400);
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(alan, Json()), yeni);
    QCOMPARE(durum("firma_kurye_payi_sil", Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"esnaf", esnaf}}), 200);
    QCOMPARE(hesap("HIZLI01", "DEMO01").value(alan, Json("yok")), Json());
  }

  // A payment is listed under the account with its note and day and counts
  // in what was paid; deleted, it no longer does. An amount not above zero,
  // or a payment the business does not have, is refused.
  void tahsilat() {
    const auto verdigim = [&] { return hesap("HIZLI01", "DEMO01").value("verdigim", Json::object()); };
    const double once = verdigim().value("tahsilat", 0.0);
    const HttpYaniti y = cagir(QStringLiteral("firma_kurye_tahsilat"),
                               Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"tutar", 750}, {"notu", "Elden"}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json id = Json::parse(y.govde.toStdString()).value("id", Json());
    QVERIFY(id.is_number());
    const Json kayit = kimlikli(verdigim().value("tahsilatlar", Json::array()), "id", id);
    QVERIFY(kayit.is_object());
    QCOMPARE(kayit.value("tutar", Json()), Json(750));
    QCOMPARE(kayit.value("notu", Json()), Json("Elden"));
    QVERIFY(kayit.value("tarih", Json()).is_string());
    QCOMPARE(verdigim().value("tahsilat", 0.0), once + 750);
    // The linked firm's own account is not the courier firm's.
    QVERIFY(kimlikli(hesap("DEMO01", "MODA-BURGER")
                         .value("verdigim", Json::object())
                         .value("tahsilatlar", Json::array()),
                     "id", id)
                .is_null());
    for (const Json &tutar : {Json(0), Json(-5), Json("on")})
      QCOMPARE(durum("firma_kurye_tahsilat",
                     Json{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"tutar", tutar}, {"notu", ""}}),
               400);
    QCOMPARE(durum("firma_kurye_tahsilat_sil", Json{{"f", "HIZLI01"}, {"tid", id}}), 204);
    QVERIFY(kimlikli(verdigim().value("tahsilatlar", Json::array()), "id", id).is_null());
    QCOMPARE(verdigim().value("tahsilat", 0.0), once);
    QCOMPARE(durum("firma_kurye_tahsilat_sil", Json{{"f", "HIZLI01"}, {"tid", id}}), 400);
  }

  // The payment day: a proposal waits on the other side, which approves it
  // once, and both then read the same next payment day; removed, neither has
  // one. A period or day that does not exist is refused and leaves the day
  // as it was.
  void odemeGunu_data() {
    QTest::addColumn<QString>("periyot");
    QTest::addColumn<int>("gun");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("haftalik") << "haftalik" << 2 << true;
    QTest::newRow("pazar") << "haftalik" << 7 << true;
    QTest::newRow("aylik") << "aylik" << 15 << true;
    QTest::newRow("ayin ilki") << "aylik" << 1 << true;
    QTest::newRow("haftanin sekizinci gunu") << "haftalik" << 8 << false;
    QTest::newRow("ayin sifirinci gunu") << "aylik" << 0 << false;
    QTest::newRow("bilinmeyen periyot") << "yillik" << 3 << false;
  }
  void odemeGunu() {
    QFETCH(QString, periyot);
    QFETCH(int, gun);
    QFETCH(bool, gecerli);
    const Json once = takvim("HIZLI01", "DEMO01");
    QCOMPARE(once.value("durum", Json()), Json("bende"));
    QCOMPARE(takvim("DEMO01", "HIZLI01").value("durum", Json()), Json("karsida"));
    const Json oner{{"f", "HIZLI01"}, {"h", "DEMO01"}, {"periyot", periyot.toStdString()}, {"gun", gun}};
    if (!gecerli) {
      QCOMPARE(durum("firma_odeme_takvimi_oner", oner), 400);
      QCOMPARE(takvim("HIZLI01", "DEMO01"), once);
      return;
    }
    QCOMPARE(durum("firma_odeme_takvimi_oner", oner), 204);
    const Json t = takvim("HIZLI01", "DEMO01");
    QCOMPARE(t.value("periyot", Json()), Json(periyot.toStdString()));
    QCOMPARE(t.value("gun", Json()), Json(gun));
    QCOMPARE(t.value("durum", Json()), Json("karsida"));
    // The proposer cannot approve his own proposal; the other side reads it
    // as waiting for him.
    QCOMPARE(durum("firma_odeme_takvimi_onayla", Json{{"f", "HIZLI01"}, {"h", "DEMO01"}}), 400);
    const Json karsi = takvim("DEMO01", "HIZLI01");
    QCOMPARE(karsi.value("durum", Json()), Json("bende"));
    QCOMPARE(karsi.value("periyot", Json()), Json(periyot.toStdString()));
    QCOMPARE(karsi.value("gun", Json()), Json(gun));
    QCOMPARE(durum("firma_odeme_takvimi_onayla", Json{{"f", "DEMO01"}, {"h", "HIZLI01"}}), 204);
    QCOMPARE(durum("firma_odeme_takvimi_onayla", Json{{"f", "DEMO01"}, {"h", "HIZLI01"}}), 400);
    // The next payment day, today when today is the day.
    const QDate bugun = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone(3 * 3600)).date();
    QDate sonraki;
    if (periyot == QLatin1String("haftalik")) {
      sonraki = bugun.addDays((gun - bugun.dayOfWeek() + 7) % 7);
    } else {
      const QDate ayBasi(bugun.year(), bugun.month(), 1);
      sonraki = (bugun.day() <= gun ? ayBasi : ayBasi.addMonths(1)).addDays(gun - 1);
    }
    for (const Json &k : {takvim("DEMO01", "HIZLI01"), takvim("HIZLI01", "DEMO01")}) {
      QCOMPARE(k.value("durum", Json()), Json("onayli"));
      QCOMPARE(k.value("sonraki", Json()), Json(sonraki.toString(Qt::ISODate).toStdString()));
    }
    // A firm with no day yet gets the proposal as its first.
    QCOMPARE(takvim("HIZLI01", "FENER-PIDE"), Json());
    Json fener = oner;
    fener["h"] = "FENER-PIDE";
    QCOMPARE(durum("firma_odeme_takvimi_oner", fener), 204);
    QCOMPARE(takvim("HIZLI01", "FENER-PIDE").value("durum", Json()), Json("karsida"));
    QCOMPARE(takvim("FENER-PIDE", "HIZLI01").value("durum", Json()), Json("bende"));
    QCOMPARE(durum("firma_odeme_takvimi_sil", Json{{"f", "HIZLI01"}, {"h", "DEMO01"}}), 204);
    QCOMPARE(takvim("HIZLI01", "DEMO01"), Json());
    QCOMPARE(takvim("DEMO01", "HIZLI01"), Json());
    QCOMPARE(durum("firma_odeme_takvimi_sil", Json{{"f", "HIZLI01"}, {"h", "DEMO01"}}), 400);
  }

  // A shift request waiting for the business is answered and leaves the
  // list of those waiting; one waiting for the other firm, one the business
  // does not have, or one answered through the organisation's call is refused.
  void mesaiIstegiYanitlanir_data() {
    QTest::addColumn<bool>("onay");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("onay") << true << "onaylandi";
    QTest::newRow("red") << false << "reddedildi";
  }
  void mesaiIstegiYanitlanir() {
    QFETCH(bool, onay);
    QFETCH(QString, sonuc);
    QCOMPARE(mesaiIstegi(3101).value("bekleyen", Json()), Json("firma"));
    QCOMPARE(durum("firma_kurye_istegi_yanitla", Json{{"f", "DEMO01"}, {"iid", 3101}, {"onay", onay}}), 400);
    QCOMPARE(durum("firma_mesai_istegi_yanitla", Json{{"f", "DEMO01"}, {"iid", 3102}, {"onay", onay}}), 400);
    QCOMPARE(durum("firma_mesai_istegi_yanitla", Json{{"f", "DEMO01"}, {"iid", 9999}, {"onay", onay}}), 400);
    QCOMPARE(mesaiIstegi(3101).value("bekleyen", Json()), Json("firma"));
    QCOMPARE(durum("firma_mesai_istegi_yanitla", Json{{"f", "DEMO01"}, {"iid", 3101}, {"onay", onay}}), 204);
    const Json i = mesaiIstegi(3101);
    QCOMPARE(i.value("bekleyen", Json()), Json());
    QCOMPARE(i.value("durum", Json()), Json(sonuc.toStdString()));
    // Answered once, it waits for nobody.
    QCOMPARE(durum("firma_mesai_istegi_yanitla", Json{{"f", "DEMO01"}, {"iid", 3101}, {"onay", !onay}}), 400);
    QCOMPARE(mesaiIstegi(3102).value("bekleyen", Json()), Json("araci"));
  }

  // The firm's requests accepted by themselves: read back for that firm only.
  void otomatikKabul() {
    const auto otomatik = [&](const char *h) {
      return rpc(QStringLiteral("firma_gelen_kurye_istekleri"), Json{{"f", "DEMO01"}, {"h", h}})
          .value("otomatik", Json());
    };
    QCOMPARE(otomatik("MODA-BURGER"), Json(false));
    QCOMPARE(durum("firma_kurye_otomatik_kabul", Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}, {"acik", true}}),
             204);
    QCOMPARE(otomatik("MODA-BURGER"), Json(true));
    QCOMPARE(otomatik("FENER-PIDE"), Json(false));
    QCOMPARE(
        durum("firma_kurye_otomatik_kabul", Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}, {"acik", false}}),
        204);
    QCOMPARE(otomatik("MODA-BURGER"), Json(false));
  }

  // A link request that came in is accepted (the firm is linked) or refused
  // (the firm leaves the list); a firm already linked or unknown is refused.
  void baglantiYanitlanir_data() {
    QTest::addColumn<bool>("kabul");
    QTest::newRow("kabul") << true;
    QTest::newRow("red") << false;
  }
  void baglantiYanitlanir() {
    QFETCH(bool, kabul);
    const auto firma = [&](const char *kod) {
      return kimlikli(rpc(QStringLiteral("firma_listem"), Json{{"f", "DEMO01"}}), "kod", Json(kod));
    };
    QCOMPARE(firma("CADDE-MARKET").value("durum", Json()), Json("gelen"));
    QCOMPARE(durum("firma_baglanti_yanitla", Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}, {"kabul", kabul}}),
             400);
    QCOMPARE(durum("firma_baglanti_yanitla", Json{{"f", "DEMO01"}, {"h", "YOK-FIRMA"}, {"kabul", kabul}}),
             400);
    QCOMPARE(firma("MODA-BURGER").value("durum", Json()), Json("bagli"));
    QCOMPARE(durum("firma_baglanti_yanitla", Json{{"f", "DEMO01"}, {"h", "CADDE-MARKET"}, {"kabul", kabul}}),
             204);
    if (kabul)
      QCOMPARE(firma("CADDE-MARKET").value("durum", Json()), Json("bagli"));
    else
      QVERIFY(firma("CADDE-MARKET").is_null());
  }

  // The courier firm's listing settings are merged with what was set
  // before; a courier's device and a cash handover are read back with his
  // row, the cash in hand less what was handed over.
  void ilanAyarlari() {
    const auto ayar = [&] {
      return rpc(QStringLiteral("kurye_firmasi_ilan_ayarlarim"), Json{{"k", "HIZLI01"}});
    };
    const auto kurye = [&](const char *tel) {
      return kimlikli(ayar().value("kuryeler", Json::array()), "tel", Json(tel));
    };
    QCOMPARE(durum("kurye_firmasi_ilan_ayarla", Json{{"k", "HIZLI01"}, {"v", Json{{"altUcret", 75}}}}), 204);
    QCOMPARE(durum("kurye_firmasi_ilan_ayarla", Json{{"k", "HIZLI01"}, {"v", Json{{"bonusModu", "kapali"}}}}),
             204);
    QCOMPARE(ayar().value("altUcret", Json()), Json(75));
    QCOMPARE(ayar().value("bonusModu", Json()), Json("kapali"));
    QCOMPARE(ayar().value("nakitTavan", Json()), Json(1500));
    QCOMPARE(
        rpc(QStringLiteral("kurye_firmasi_ilan_ayarlarim"), Json{{"k", "DEMO01"}}).value("altUcret", Json()),
        Json(60));
    QCOMPARE(durum("kurye_firmasi_ilan_ayarla", Json{{"k", "HIZLI01"}, {"v", Json{{"altUcret", -5}}}}), 400);
    QCOMPARE(ayar().value("altUcret", Json()), Json(75));

    QCOMPARE(
        durum("kurye_pos_zimmetle", Json{{"k", "HIZLI01"}, {"t", "905321110022"}, {"pos_no", "POS-130"}}),
        204);
    QCOMPARE(kurye("905321110022").value("posNo", Json()), Json("POS-130"));
    QCOMPARE(durum("kurye_pos_zimmetle", Json{{"k", "HIZLI01"}, {"t", "905321110011"}, {"pos_no", ""}}), 204);
    QCOMPARE(kurye("905321110011").value("posNo", Json()), Json(""));
    QCOMPARE(durum("kurye_pos_zimmetle", Json{{"k", "HIZLI01"}, {"t", "905000000000"}, {"pos_no", "POS-1"}}),
             400);

    const double elde = kurye("905321110033").value("nakit", Json::object()).value("eldeNakit", 0.0);
    QCOMPARE(durum("kurye_nakit_teslim_al",
                   Json{{"k", "HIZLI01"}, {"t", "905321110033"}, {"tutar", 600}, {"notu", "Gün sonu"}}),
             204);
    QCOMPARE(kurye("905321110033").value("nakit", Json::object()).value("eldeNakit", 0.0), elde - 600);
    const Json h = kimlikli(ayar().value("nakitHareketleri", Json::array()), "notu", Json("Gün sonu"));
    QVERIFY(h.is_object());
    QCOMPARE(h.value("tutar", Json()), Json(-600));
    QCOMPARE(h.value("tur", Json()), Json("teslim"));
    for (const Json &yanlis : {Json{{"k", "HIZLI01"}, {"t", "905321110033"}, {"tutar", 0}, {"notu", ""}},
                               Json{{"k", "HIZLI01"}, {"t", "905000000000"}, {"tutar", 100}, {"notu", ""}}})
      QCOMPARE(durum("kurye_nakit_teslim_al", yanlis), 400);
    QCOMPARE(kurye("905321110033").value("nakit", Json::object()).value("eldeNakit", 0.0), elde - 600);
  }

  // A price proposal reaches the other firm, which accepts it: it is then
  // the price of that courier on both sides, given by one and taken by the
  // other. A firm cannot accept its own proposal; a rule with no kind, or an
  // unknown proposal, is refused.
  void fiyatOnerisi() {
    const auto durumu = [&](const char *f, const char *h) {
      return rpc(QStringLiteral("firma_kurye_fiyatlari"), Json{{"f", f}, {"h", h}});
    };
    const auto oneriler = [&](const char *f, const char *h) {
      return durumu(f, h).value("oneriler", Json::array());
    };
    const auto fiyat = [&](const char *f, const char *h, const Json &kurye) {
      return kimlikli(durumu(f, h).value("kuryeFiyatlari", Json::array()), "kurye", kurye);
    };
    // The proposal that came in is accepted.
    const Json gelen = oneriler("DEMO01", "MODA-BURGER");
    QCOMPARE(gelen.size(), size_t(1));
    QCOMPARE(gelen[0].value("benden", Json()), Json(false));
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "MODA-BURGER"}, {"oid", gelen[0]["id"]}}), 400);
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "DEMO01"}, {"oid", gelen[0]["id"]}}), 204);
    QVERIFY(oneriler("DEMO01", "MODA-BURGER").empty());
    QVERIFY(oneriler("MODA-BURGER", "DEMO01").empty());
    QCOMPARE(alani(fiyat("DEMO01", "MODA-BURGER", Json()), "duzen"), gelen[0]["duzen"]);
    QCOMPARE(alani(fiyat("DEMO01", "MODA-BURGER", Json()), "benVeren"), Json(false));
    QCOMPARE(alani(fiyat("MODA-BURGER", "DEMO01", Json()), "benVeren"), Json(true));
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "DEMO01"}, {"oid", gelen[0]["id"]}}), 400);

    // A proposal for one courier waits on the other side.
    const Json duzen{{"tur", "sadecePaketBasi"}, {"paketBasiUcret", 65}};
    QCOMPARE(durum("firma_kurye_fiyat_oner", Json{{"f", "DEMO01"},
                                                  {"h", "MODA-BURGER"},
                                                  {"duzen", duzen},
                                                  {"kurye", "905321110001"},
                                                  {"ben_veren", true}}),
             204);
    const Json benim = oneriler("DEMO01", "MODA-BURGER");
    QCOMPARE(benim.size(), size_t(1));
    QCOMPARE(benim[0].value("benden", Json()), Json(true));
    QCOMPARE(benim[0].value("kuryeAd", Json()), Json("Mehmet Yılmaz"));
    const Json karsi = oneriler("MODA-BURGER", "DEMO01");
    QCOMPARE(karsi.size(), size_t(1));
    QCOMPARE(karsi[0].value("benden", Json()), Json(false));
    QCOMPARE(karsi[0].value("benVeren", Json()), Json(false));
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "DEMO01"}, {"oid", benim[0]["id"]}}), 400);
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "MODA-BURGER"}, {"oid", karsi[0]["id"]}}), 204);
    QCOMPARE(alani(fiyat("DEMO01", "MODA-BURGER", Json("905321110001")), "duzen"), duzen);
    QCOMPARE(alani(fiyat("DEMO01", "MODA-BURGER", Json("905321110001")), "benVeren"), Json(true));
    QCOMPARE(alani(fiyat("MODA-BURGER", "DEMO01", Json("905321110001")), "benVeren"), Json(false));
    // The other couriers' prices stay.
    QCOMPARE(alani(fiyat("DEMO01", "MODA-BURGER", Json("905321110002")), "kuryeAd"), Json("Ali Kara"));

    QCOMPARE(durum("firma_kurye_fiyat_oner", Json{{"f", "DEMO01"},
                                                  {"h", "MODA-BURGER"},
                                                  {"duzen", Json::object()},
                                                  {"kurye", nullptr},
                                                  {"ben_veren", true}}),
             400);
    QVERIFY(oneriler("DEMO01", "MODA-BURGER").empty());
    QCOMPARE(durum("firma_kurye_fiyat_kabul", Json{{"f", "DEMO01"}, {"oid", "yok"}}), 400);
  }

  // A courier blocked for good, or for some days, is listed with the
  // business's blocks and his own; lifted, he is not. A second block of the
  // same courier, one with no reason or a period under a day is refused.
  void kuryeEngeli_data() {
    QTest::addColumn<QVariant>("gun");
    QTest::addColumn<QString>("tur");
    QTest::newRow("kalici") << QVariant() << "engel";
    QTest::newRow("uc gun") << QVariant(3) << "ceza";
  }
  void kuryeEngeli() {
    QFETCH(QVariant, gun);
    QFETCH(QString, tur);
    const auto engeller = [&](const Json &t) {
      return rpc(QStringLiteral("firma_engelledikleri"), Json{{"sahip", "DEMO01"}, {"t", t}});
    };
    const std::size_t once = engeller(nullptr).size();
    QVERIFY(engeller("905321110001").empty());
    const Json g = gun.isValid() ? Json(gun.toInt()) : Json();
    const qint64 simdi = QDateTime::currentMSecsSinceEpoch();
    const HttpYaniti y =
        cagir(QStringLiteral("firma_kurye_engelle"),
              Json{{"sahip", "DEMO01"}, {"t", "905321110001"}, {"sebep", "Paketi geç getirdi."}, {"gun", g}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json l = engeller("905321110001");
    QCOMPARE(l.size(), size_t(1));
    QCOMPARE(l[0].value("tur", Json()), Json(tur.toStdString()));
    QCOMPARE(l[0].value("ad", Json()), Json("Mehmet Yılmaz"));
    QCOMPARE(l[0].value("sebep", Json()), Json("Paketi geç getirdi."));
    if (gun.isValid())
      QVERIFY(l[0].value("bitis", 0.0) >= double(simdi + 3 * 86400000LL - 60000));
    else
      QCOMPARE(l[0].value("bitis", Json()), Json());
    QCOMPARE(engeller(nullptr).size(), once + 1);
    for (const Json &yanlis :
         {Json{{"sahip", "DEMO01"}, {"t", "905321110001"}, {"sebep", "Yine geç."}, {"gun", nullptr}},
          Json{{"sahip", "DEMO01"}, {"t", "905321110002"}, {"sebep", ""}, {"gun", nullptr}},
          Json{{"sahip", "DEMO01"}, {"t", "905321110002"}, {"sebep", "Kısa süre."}, {"gun", 0}}})
      QCOMPARE(durum("firma_kurye_engelle", yanlis), 400);
    QVERIFY(engeller("905321110002").empty());
    QCOMPARE(durum("firma_kurye_engeli_kaldir", Json{{"sahip", "DEMO01"}, {"engel", l[0]["id"]}}), 204);
    QVERIFY(engeller("905321110001").empty());
    QCOMPARE(engeller(nullptr).size(), once);
    QCOMPARE(durum("firma_kurye_engeli_kaldir", Json{{"sahip", "DEMO01"}, {"engel", l[0]["id"]}}), 400);
  }

  // The week's note of a courier on the performance page is read back for
  // him alone; a note outside -5..5, or a courier the firm does not have, is
  // refused.
  void performansNotu_data() {
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("tel");
    QTest::newRow("kurye firmasi") << "HIZLI01"
                                   << "905551230012";
    QTest::newRow("restoran") << "DEMO01"
                              << "905321110002";
  }
  void performansNotu() {
    QFETCH(QString, kod);
    QFETCH(QString, tel);
    const std::string k = kod.toStdString(), t = tel.toStdString();
    const auto notlar = [&] {
      QHash<QString, Json> h;
      for (const Json &s : rpc(QStringLiteral("kurye_performanslari"), Json{{"sahip", "firma"}, {"kod", k}}))
        h.insert(QString::fromStdString(s.value("tel", "")), s.value("haftaNotu", Json()));
      return h;
    };
    const QHash<QString, Json> once = notlar();
    QVERIFY(once.contains(tel));
    QCOMPARE(
        durum("kurye_performans_notu_yaz", Json{{"sahip", "firma"}, {"kod", k}, {"t", t}, {"deger", -3}}),
        204);
    QHash<QString, Json> beklenen = once;
    beklenen[tel] = Json(-3);
    QCOMPARE(notlar(), beklenen);
    for (const Json &yanlis : {Json{{"sahip", "firma"}, {"kod", k}, {"t", t}, {"deger", 6}},
                               Json{{"sahip", "firma"}, {"kod", k}, {"t", "905000000000"}, {"deger", 1}}})
      QCOMPARE(durum("kurye_performans_notu_yaz", yanlis), 400);
    QCOMPARE(notlar(), beklenen);
  }

  // A linked firm's rotating shift: the business accepts or refuses it
  // once, and may withdraw its answer, which then waits again.
  void donusumOnayi_data() {
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("kabul") << true << "kabul";
    QTest::newRow("red") << false << "red";
  }
  void donusumOnayi() {
    QFETCH(bool, kabul);
    QFETCH(QString, sonuc);
    const auto onay = [&] {
      const Json l =
          rpc(QStringLiteral("mesai_donusum_onaylarim"), Json{{"k", "DEMO01"}, {"h", "MODA-BURGER"}});
      return l.is_array() && !l.empty() ? l.at(0).value("durum", Json()) : Json();
    };
    QCOMPARE(onay(), Json("bekliyor"));
    QCOMPARE(durum("mesai_donusum_onayini_kaldir", Json{{"k", "DEMO01"}, {"f", "MODA-BURGER"}}), 400);
    QCOMPARE(
        durum("mesai_donusum_onayi_yanitla", Json{{"k", "DEMO01"}, {"f", "MODA-BURGER"}, {"kabul", kabul}}),
        204);
    QCOMPARE(onay(), Json(sonuc.toStdString()));
    QCOMPARE(
        durum("mesai_donusum_onayi_yanitla", Json{{"k", "DEMO01"}, {"f", "MODA-BURGER"}, {"kabul", !kabul}}),
        400);
    QCOMPARE(onay(), Json(sonuc.toStdString()));
    QCOMPARE(
        durum("mesai_donusum_onayi_yanitla", Json{{"k", "DEMO01"}, {"f", "FENER-PIDE"}, {"kabul", kabul}}),
        400);
    QCOMPARE(durum("mesai_donusum_onayini_kaldir", Json{{"k", "DEMO01"}, {"f", "MODA-BURGER"}}), 204);
    QCOMPARE(onay(), Json("bekliyor"));
  }

  // A courier's rotation is written where his shift plan listens; a courier
  // of another firm's organisation waits for its approval again, one of the
  // business's own is done at once; a courier the business does not have is
  // refused.
  void donusumYazilir_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("kol");
    QTest::addColumn<bool>("kurumlu");
    QTest::newRow("kurum kuryesi") << "905449990011"
                                   << "yanKuryeler" << true;
    QTest::newRow("kendi kuryesi") << "905321110002"
                                   << "kuryeler" << false;
  }
  void donusumYazilir() {
    QFETCH(QString, tel);
    QFETCH(QString, kol);
    QFETCH(bool, kurumlu);
    const Json d{{"haftalar", Json::array({Json::object()})}, {"ilk", 0}};
    const HttpYaniti y = cagir(QStringLiteral("mesai_donusumu_yaz"),
                               Json{{"f", "DEMO01"}, {"t", tel.toStdString()}, {"d", d}});
    QVERIFY2(y.durum == 200, y.govde.constData());
    const Json c = Json::parse(y.govde.toStdString());
    QCOMPARE(c.value("kurumOnayi", Json()), kurumlu ? Json("bekliyor") : Json());
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/DEMO01/%1/%2/mesaiDonusumu").arg(kol, tel)), d);
    const Json durumlar = rpc(QStringLiteral("mesai_donusum_kurum_durumlari"), Json{{"f", "DEMO01"}});
    QCOMPARE(durumlar.contains(tel.toStdString()), kurumlu);
    if (kurumlu) QCOMPARE(durumlar[tel.toStdString()].value("durum", Json()), Json("bekliyor"));
    QCOMPARE(durum("mesai_donusumu_yaz", Json{{"f", "DEMO01"}, {"t", "905000000000"}, {"d", d}}), 400);
    QCOMPARE(sunucu->agac(QStringLiteral("firmalar/DEMO01/kuryeler/905000000000")), Json());
  }

  // A support courier the business accepts or refuses is so at the next
  // read: a courier a firm sends keeps the firm's day and hours, one who
  // applied himself works the day and hours chosen, a refused one leaves the
  // list. Accepting one who applied himself needs his day and hours and, as
  // he is not self-employed, his insurance confirmed; a job already
  // answered or unknown is refused; every refusal leaves the job as it was.
  void destekIsiYanitlanir_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<bool>("saatli");
    QTest::addColumn<bool>("sigorta");
    QTest::addColumn<int>("beklenen");
    QTest::addColumn<QString>("sonra");
    QTest::newRow("firmanın gönderdiği kabul") << "d-81" << true << false << false << 204 << "onaylandi";
    QTest::newRow("firmanın gönderdiği red") << "d-81" << false << false << false << 204 << "";
    QTest::newRow("başvuru kabul") << "d-77" << true << true << true << 204 << "onaylandi";
    QTest::newRow("başvuru red") << "d-77" << false << false << false << 204 << "";
    QTest::newRow("başvuru, saatsiz") << "d-77" << true << false << true << 400 << "basvuru";
    QTest::newRow("başvuru, sigortasız") << "d-77" << true << true << false << 400 << "basvuru";
    QTest::newRow("onaylanmış iş") << "d-70" << false << false << false << 400 << "onaylandi";
    QTest::newRow("bilinmeyen iş") << "d-99" << true << false << false << 400 << "";
  }
  void destekIsiYanitlanir() {
    QFETCH(QString, id);
    QFETCH(bool, kabul);
    QFETCH(bool, saatli);
    QFETCH(bool, sigorta);
    QFETCH(int, beklenen);
    QFETCH(QString, sonra);
    const auto is = [&] {
      return kimlikli(rpc(QStringLiteral("firma_destek_isleri"), Json{{"f", "DEMO01"}}), "id",
                      Json(id.toStdString()));
    };
    const Json once = is();
    const std::string yarin = QDateTime::currentDateTimeUtc()
                                  .addSecs(3 * 3600)
                                  .date()
                                  .addDays(1)
                                  .toString(Qt::ISODate)
                                  .toStdString();
    const Json arg{{"f", "DEMO01"},
                   {"iid", id.toStdString()},
                   {"kabul", kabul},
                   {"gun", saatli ? Json(yarin) : Json()},
                   {"p_bas", saatli ? Json("18:00") : Json()},
                   {"p_bit", saatli ? Json("23:00") : Json()},
                   {"sigorta", sigorta}};
    const HttpYaniti y = cagir(QStringLiteral("firma_destek_yanitla"), arg);
    QVERIFY2(y.durum == beklenen, y.govde.constData());
    if (beklenen >= 400) QVERIFY2(y.json().value("message", Json()).is_string(), y.govde.constData());
    const Json son = is();
    QCOMPARE(json::metin(alani(son, "durum")), sonra);
    if (beklenen >= 400) {
      QCOMPARE(son, once);
      return;
    }
    if (sonra.isEmpty()) return;
    // The day and hours: the firm's as sent, or the ones chosen.
    if (saatli) {
      QCOMPARE(alani(son, "gun"), Json(yarin));
      QCOMPARE(alani(son, "bas"), Json("18:00"));
      QCOMPARE(alani(son, "bit"), Json("23:00"));
    } else {
      for (const char *a : {"gun", "bas", "bit"}) QCOMPARE(alani(son, a), alani(once, a));
    }
    // A missing argument is PostgREST's 404, as the backend's.
    Json eksik = arg;
    eksik.erase("sigorta");
    QCOMPARE(cagir(QStringLiteral("firma_destek_yanitla"), eksik).durum, 404);
  }

  // Attendance: a courier whose planned start has passed but by less than
  // an hour is still awaited; only after the hour is he one who did not
  // come. One who came is so from his arrival, before his start too. The
  // stand-in's clock is put at noon of today, so that the rows never depend
  // on the hour the test runs at.
  void devamBirSaatSonraGelmedi_data() {
    QTest::addColumn<QString>("baslangic");
    QTest::addColumn<QString>("gelis");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("saati gelmedi") << "12:30"
                                   << ""
                                   << "bekleniyor";
    QTest::newRow("yarim saat gecti") << "11:30"
                                      << ""
                                      << "bekleniyor";
    QTest::newRow("bir saati gecti") << "10:45"
                                     << ""
                                     << "gelmedi";
    QTest::newRow("saatinden çok önce geldi") << "12:30"
                                              << "11:50"
                                              << "erken";
    QTest::newRow("saatinden az önce geldi") << "12:05"
                                             << "11:58"
                                             << "zamaninda";
  }
  void devamBirSaatSonraGelmedi() {
    QFETCH(QString, baslangic);
    QFETCH(QString, gelis);
    QFETCH(QString, beklenen);
    const QTimeZone tr(3 * 3600);
    const QDateTime simdi = QDateTime::currentDateTimeUtc();
    const QDate bugun = simdi.toTimeZone(tr).date();
    const QDateTime ogle(bugun, QTime(12, 0), tr);
    sunucu->ayarla(Json{{"saat_farki_s", simdi.secsTo(ogle)}});
    static const char *const adlar[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    const Json kurye{
        {"adSoyad", "Deneme Kurye"},
        {"mesaiProgrami", Json{{adlar[bugun.dayOfWeek() - 1],
                                Json{{"baslangic", baslangic.toStdString()}, {"bitis", "23:00"}}}}}};
    QCOMPARE(durum("web_yaz",
                   Json{{"adimlar", Json::array({Json{{"firmalar/HIZLI01/kuryeler/905320009999", kurye}}})}}),
             204);
    // His arrival: the shift he opened.
    Json gelisMs;
    if (!gelis.isEmpty()) {
      gelisMs = QDateTime(bugun, QTime::fromString(gelis, QStringLiteral("HH:mm")), tr).toMSecsSinceEpoch();
      sunucu->gercekZamanliEkle(Json{{"tablo", "mesai_oturumlari"},
                                     {"tur", "INSERT"},
                                     {"kayit", Json{{"id", 99001},
                                                    {"sahip_turu", "firma"},
                                                    {"sahip_kod", "HIZLI01"},
                                                    {"kurye_tel", "905320009999"},
                                                    {"tur", "ana"},
                                                    {"baslangic", gelisMs},
                                                    {"son_gorulme", gelisMs}}}});
    }
    const Json kisi =
        kimlikli(rpc(QStringLiteral("devam_raporu"), Json{{"f", "HIZLI01"}}).value("kisiler", Json::array()),
                 "ad", Json("Deneme Kurye"));
    QVERIFY(kisi.is_object());
    QCOMPARE(kisi.value("durum", Json()), Json(beklenen.toStdString()));
    QCOMPARE(kisi.value("gelis", Json()), gelisMs);
  }
  // A request for couriers is answered by the business asked: the couriers
  // it gives (or asks first) are read back by both sides and are then
  // "in a sharing"; a refusal gives none. Couriers it does not have as main
  // couriers, more than were asked for, one already lent, none at all, or an
  // answer from a business that was not asked are refused and change nothing.
  void paylasimKarari_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<bool>("onay");
    QTest::addColumn<bool>("sor");
    QTest::addColumn<QStringList>("teller");
    QTest::addColumn<QString>("sonuc");
    const QStringList mehmet{QStringLiteral("905321110001")};
    const QStringList iki{QStringLiteral("905321110001"), QStringLiteral("905321110002")};
    QTest::newRow("onay") << QByteArray("DEMO01") << true << false << mehmet << "onaylandi";
    QTest::newRow("kuryelere sor") << QByteArray("DEMO01") << true << true << iki << "kuryede";
    QTest::newRow("red") << QByteArray("DEMO01") << false << false << QStringList() << "reddedildi";
    QTest::newRow("kurye secilmedi") << QByteArray("DEMO01") << true << false << QStringList() << "";
    QTest::newRow("istenenden cok") << QByteArray("DEMO01") << true << false
                                    << (iki + QStringList{QStringLiteral("905321110003")}) << "";
    QTest::newRow("yan kurye") << QByteArray("DEMO01") << true << false
                               << QStringList{QStringLiteral("905449990011")} << "";
    QTest::newRow("baska paylasimda")
        << QByteArray("DEMO01") << true << false << QStringList{QStringLiteral("905321110003")} << "";
    QTest::newRow("istenmeyen isletme") << QByteArray("FENER-PIDE") << true << false << mehmet << "";
  }
  void paylasimKarari() {
    QFETCH(QByteArray, f);
    QFETCH(bool, onay);
    QFETCH(bool, sor);
    QFETCH(QStringList, teller);
    QFETCH(QString, sonuc);
    QCOMPARE(paylasim("DEMO01", "gelen", 501).value("durum", Json()), Json("bekliyor"));
    QCOMPARE(paylasim("MODA-BURGER", "giden", 501).value("firmaAdi", Json()), Json("Demo Restoran"));
    QCOMPARE(paylasim("DEMO01", "gelen", 501).value("firmaAdi", Json()), Json("Moda Burger"));
    QCOMPARE(paylasimda("905321110003"), Json(true));
    QCOMPARE(paylasimda("905321110001"), Json(false));
    Json t = Json::array();
    for (const QString &tel : teller) t.push_back(tel.toStdString());
    const Json arg{{"f", f.constData()}, {"id", 501}, {"onay", onay}, {"teller", t}, {"sor", sor}};
    const HttpYaniti y = cagir(QStringLiteral("kurye_paylasim_karar"), arg);
    if (sonuc.isEmpty()) {
      QCOMPARE(y.durum, 400);
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("PAYLASIM: ")));
      QCOMPARE(paylasim("DEMO01", "gelen", 501).value("durum", Json()), Json("bekliyor"));
      QCOMPARE(paylasimda("905321110001"), Json(false));
      return;
    }
    QCOMPARE(y.durum, 204);
    for (const Json &k : {paylasim("DEMO01", "gelen", 501), paylasim("MODA-BURGER", "giden", 501)}) {
      QCOMPARE(k.value("durum", Json()), Json(sonuc.toStdString()));
      QCOMPARE(k.value("kuryeler", Json()).size(), std::size_t(teller.size()));
    }
    if (onay) {
      const Json ilk = paylasim("DEMO01", "gelen", 501).value("kuryeler", Json()).at(0);
      QCOMPARE(ilk.value("ad", Json()), Json("Mehmet Yılmaz"));
      QCOMPARE(paylasimda("905321110001"), Json(true));
    } else {
      QCOMPARE(paylasimda("905321110001"), Json(false));
    }
    // Answered once, it is not answered again.
    QCOMPARE(durum("kurye_paylasim_karar", arg), 400);
  }

  // An offer of couriers is accepted or refused by the business that asked,
  // once; the business that made it cannot answer it.
  void teklifYanitlanir_data() {
    QTest::addColumn<bool>("kabul");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("kabul") << true << "onaylandi";
    QTest::newRow("red") << false << "reddedildi";
  }
  void teklifYanitlanir() {
    QFETCH(bool, kabul);
    QFETCH(QString, sonuc);
    QCOMPARE(paylasim("DEMO01", "giden", 502).value("durum", Json()), Json("firmada"));
    QCOMPARE(durum("kurye_teklifi_yanitla", Json{{"f", "FENER-PIDE"}, {"id", 502}, {"kabul", kabul}}), 400);
    QCOMPARE(durum("kurye_teklifi_yanitla", Json{{"f", "DEMO01"}, {"id", 501}, {"kabul", kabul}}), 400);
    QCOMPARE(durum("kurye_teklifi_yanitla", Json{{"f", "DEMO01"}, {"id", 9999}, {"kabul", kabul}}), 400);
    QCOMPARE(durum("kurye_teklifi_yanitla", Json{{"f", "DEMO01"}, {"id", 502}, {"kabul", kabul}}), 204);
    QCOMPARE(paylasim("DEMO01", "giden", 502).value("durum", Json()), Json(sonuc.toStdString()));
    QCOMPARE(paylasim("FENER-PIDE", "gelen", 502).value("durum", Json()), Json(sonuc.toStdString()));
    QCOMPARE(durum("kurye_teklifi_yanitla", Json{{"f", "DEMO01"}, {"id", 502}, {"kabul", !kabul}}), 400);
  }

  // A sharing is ended by the side the screen offers it to: a request taken
  // back by its asker, an offer by its giver, a running one by either; a
  // lent courier is free again. The other side, a business outside it, or a
  // sharing already closed is refused.
  void paylasimBitirilir_data() {
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("istek geri alinir") << QByteArray("MODA-BURGER") << 501 << "iptal";
    QTest::newRow("teklif geri alinir") << QByteArray("FENER-PIDE") << 502 << "iptal";
    QTest::newRow("veren bitirir") << QByteArray("DEMO01") << 500 << "bitti";
    QTest::newRow("alan bitirir") << QByteArray("FENER-PIDE") << 500 << "bitti";
    QTest::newRow("istenen bekleyeni iptal edemez") << QByteArray("DEMO01") << 501 << "";
    QTest::newRow("isteyen teklifi geri alamaz") << QByteArray("DEMO01") << 502 << "";
    QTest::newRow("disaridaki isletme") << QByteArray("HIZLI01") << 500 << "";
    QTest::newRow("bilinmeyen paylasim") << QByteArray("DEMO01") << 9999 << "";
  }
  void paylasimBitirilir() {
    QFETCH(QByteArray, f);
    QFETCH(int, id);
    QFETCH(QString, sonuc);
    const Json arg{{"f", f.constData()}, {"id", id}};
    const Json once = rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", "DEMO01"}});
    if (sonuc.isEmpty()) {
      QCOMPARE(durum("kurye_paylasim_bitir", arg), 400);
      QCOMPARE(rpc(QStringLiteral("kurye_paylasimlarim"), Json{{"f", "DEMO01"}}), once);
      return;
    }
    QCOMPARE(durum("kurye_paylasim_bitir", arg), 204);
    const char *liste = id == 502 ? "giden" : "gelen";
    QCOMPARE(paylasim("DEMO01", liste, id).value("durum", Json()), Json(sonuc.toStdString()));
    QCOMPARE(paylasimda("905321110003"), Json(id != 500));
    QCOMPARE(durum("kurye_paylasim_bitir", arg), 400);
  }
  // A vehicle asked of a linked firm is listed by both, as sent by the one
  // and received by the other; a vehicle the firm does not have, one taken
  // for those days, or a return before the pick-up is not asked.
  void aracIstenir_data() {
    QTest::addColumn<QString>("arac");
    QTest::addColumn<int>("gun");
    QTest::addColumn<bool>("gecerli");
    QTest::newRow("bos arac") << "FP-2" << 1 << true;
    QTest::newRow("dolu arac") << "FP-3" << 1 << false;
    QTest::newRow("bilinmeyen arac") << "FP-9" << 1 << false;
    QTest::newRow("donus alistan once") << "FP-2" << -1 << false;
  }
  void aracIstenir() {
    QFETCH(QString, arac);
    QFETCH(int, gun);
    QFETCH(bool, gecerli);
    const QDateTime bas = QDateTime::currentDateTimeUtc().addDays(2);
    const auto yazi = [](const QDateTime &t) { return t.toString(Qt::ISODateWithMs).toStdString(); };
    const Json once = rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", "DEMO01"}, {"h", "FENER-PIDE"}});
    const HttpYaniti y = cagir(QStringLiteral("arac_talebi_iste"), Json{{"f", "DEMO01"},
                                                                        {"h", "FENER-PIDE"},
                                                                        {"arac", arac.toStdString()},
                                                                        {"bas", yazi(bas)},
                                                                        {"bit_", yazi(bas.addDays(gun))}});
    const Json sonra =
        rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", "DEMO01"}, {"h", "FENER-PIDE"}});
    if (!gecerli) {
      QCOMPARE(y.durum, 400);
      QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("ARAC: ")));
      QCOMPARE(sonra, once);
      return;
    }
    QCOMPARE(y.durum, 204);
    Json yeni;
    for (const Json &t : sonra)
      if (kimlikli(once, "id", t.value("id", Json())).is_null()) yeni = t;
    QCOMPARE(yeni.value("arac", Json()), Json("Honda PCX"));
    QCOMPARE(yeni.value("yon", Json()), Json("giden"));
    QCOMPARE(yeni.value("durum", Json()), Json("bekliyor"));
    QCOMPARE(yeni.value("bas", Json()), Json(bas.toMSecsSinceEpoch()));
    QCOMPARE(aracTalebi("FENER-PIDE", "DEMO01", yeni.value("id", Json())).value("yon", Json()),
             Json("gelen"));
    QVERIFY(rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", "DEMO01"}, {"h", "MODA-BURGER"}}).empty());
  }

  // A vehicle request is answered once by the firm asked, or taken back by
  // the asker while it waits; neither may do the other's part.
  void aracTalebiYanitlanir_data() {
    QTest::addColumn<QByteArray>("yordam");
    QTest::addColumn<QByteArray>("f");
    QTest::addColumn<int>("tid");
    QTest::addColumn<bool>("onay");
    QTest::addColumn<QString>("sonuc");
    QTest::newRow("onay") << QByteArray("arac_talebi_karar") << QByteArray("DEMO01") << 4202 << true
                          << "onaylandi";
    QTest::newRow("red") << QByteArray("arac_talebi_karar") << QByteArray("DEMO01") << 4202 << false
                         << "reddedildi";
    QTest::newRow("geri alma") << QByteArray("arac_talebi_iptal") << QByteArray("DEMO01") << 4201 << false
                               << "iptal";
    QTest::newRow("isteyen karar veremez")
        << QByteArray("arac_talebi_karar") << QByteArray("DEMO01") << 4201 << true << "";
    QTest::newRow("istenen geri alamaz")
        << QByteArray("arac_talebi_iptal") << QByteArray("DEMO01") << 4202 << false << "";
    QTest::newRow("bilinmeyen talep")
        << QByteArray("arac_talebi_karar") << QByteArray("DEMO01") << 9999 << true << "";
    QTest::newRow("disaridaki firma")
        << QByteArray("arac_talebi_iptal") << QByteArray("MODA-BURGER") << 4201 << false << "";
  }
  void aracTalebiYanitlanir() {
    QFETCH(QByteArray, yordam);
    QFETCH(QByteArray, f);
    QFETCH(int, tid);
    QFETCH(bool, onay);
    QFETCH(QString, sonuc);
    Json arg{{"f", f.constData()}, {"tid", tid}};
    if (yordam == "arac_talebi_karar") arg["onay"] = onay;
    const Json once = rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", "DEMO01"}, {"h", "FENER-PIDE"}});
    if (sonuc.isEmpty()) {
      QCOMPARE(durum(yordam.constData(), arg), 400);
      QCOMPARE(rpc(QStringLiteral("firma_arac_talepleri"), Json{{"f", "DEMO01"}, {"h", "FENER-PIDE"}}), once);
      return;
    }
    QCOMPARE(durum(yordam.constData(), arg), 204);
    QCOMPARE(aracTalebi("DEMO01", "FENER-PIDE", Json(tid)).value("durum", Json()), Json(sonuc.toStdString()));
    QCOMPARE(aracTalebi("FENER-PIDE", "DEMO01", Json(tid)).value("durum", Json()), Json(sonuc.toStdString()));
    QCOMPARE(durum(yordam.constData(), arg), 400);
  }
};

QTEST_MAIN(TstDemoFirmaYazimlari)
#include "tst_demo_firma_yazimlari.moc"
