// The demo's courier firm agrees with itself: the couriers its summary counts
// are the ones its performance page lists and sizes its capacity by, and the
// ones on shift now have a program for today, which the shift plan shows and
// the attendance report expects; one of them also works for a first firm.
#include <QDateTime>
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoKuryeFirmasi : public QObject, DemoSunucusu {
  Q_OBJECT

  // The firm's couriers as its summary lists them.
  Json ozetKuryeleri() {
    const Json c = rpc(QStringLiteral("kurye_firmasi_durumu"), Json{{"f", "HIZLI01"}});
    return c.is_object() ? c.value("kuryeler", Json::array()) : Json::array();
  }
  static QSet<QString> alanlari(const Json &liste, const char *alan) {
    QSet<QString> s;
    for (const Json &k : liste)
      if (k.is_object() && k.value(alan, Json()).is_string())
        s << QString::fromStdString(k.value(alan, Json()).get<std::string>());
    return s;
  }
  // Today's day name in Turkey time, as a weekly program keys it.
  static std::string bugununAdi() {
    static const char *const adlar[] = {"Pazartesi", "Salı",      "Çarşamba", "Perşembe",
                                        "Cuma",      "Cumartesi", "Pazar"};
    const int g = QDateTime::currentDateTimeUtc().addSecs(3 * 3600).date().dayOfWeek();
    return adlar[g - 1];
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  // The performance page's couriers are the summary's, and its capacity counts them.
  void performansOzetleAyni() {
    const Json ozet = ozetKuryeleri();
    QVERIFY(!ozet.empty());
    const Json perf =
        rpc(QStringLiteral("kurye_performanslari"), Json{{"sahip", "firma"}, {"kod", "HIZLI01"}});
    QCOMPARE(alanlari(perf, "tel"), alanlari(ozet, "tel"));
    QCOMPARE(alanlari(perf, "ad"), alanlari(ozet, "ad"));
    const Json rapor = rpc(QStringLiteral("tavsiye_raporu"), Json{{"f", "HIZLI01"}});
    QCOMPARE(rapor.value("kapasite", Json::object()).value("kurye", Json()), Json(ozet.size()));
  }

  // Every courier on shift now works today by his weekly program, and today's
  // attendance expects him: his open shift is his arrival, so once his planned
  // start has passed he is never one who did not come.
  void mesaidekilerinBugunProgramiVar() {
    const std::string bugun = bugununAdi();
    const Json devam = rpc(QStringLiteral("devam_raporu"), Json{{"f", "HIZLI01"}});
    const Json kisiler = devam.value("kisiler", Json::array());
    int mesaide = 0;
    for (const Json &k : ozetKuryeleri()) {
      if (k.value("mesaide", false) != true) continue;
      ++mesaide;
      const std::string tel = k.value("tel", std::string());
      const QString ad = QString::fromStdString(k.value("ad", std::string()));
      const Json gun = sunucu->agac(QStringLiteral("firmalar/HIZLI01/kuryeler/%1/mesaiProgrami/%2")
                                        .arg(QString::fromStdString(tel), QString::fromStdString(bugun)));
      QVERIFY2(gun.is_object(), qPrintable(ad));
      QVERIFY2(gun.value("baslangic", Json()) != Json("izin"), qPrintable(ad));
      const Json kisi = [&] {
        for (const Json &s : kisiler)
          if (s.is_object() && s.value("ad", Json()) == Json(ad.toStdString())) return s;
        return Json();
      }();
      QVERIFY2(kisi.is_object(), qPrintable(ad));
      QVERIFY2(kisi.value("durum", Json()) != Json("gelmedi"), qPrintable(ad));
    }
    QVERIFY(mesaide > 0);
  }
  // One of the firm's couriers also works for a first firm: his status
  // names it, his program there leaves days and hours the firm's own program
  // can open a second shift beside, and it is one of the firm's own couriers.
  // A courier with no first firm names none.
  void ilkFirmasiOlanKurye() {
    const Json durum =
        rpc(QStringLiteral("kurye_mesai_durumu"), Json{{"f", "HIZLI01"}, {"t", "905551230012"}});
    QCOMPARE(durum.value("kuryeFirmasi", Json()), Json(true));
    const Json gorev = durum.value("gorev", Json());
    QCOMPARE(gorev.value("tur", Json()), Json("firma"));
    QVERIFY(!gorev.value("kod", std::string()).empty());
    QVERIFY(!gorev.value("ad", std::string()).empty());
    QVERIFY(alanlari(ozetKuryeleri(), "tel").contains(QStringLiteral("905551230012")));
    const Json orada =
        rpc(QStringLiteral("kurye_firma_programi"), Json{{"f", "HIZLI01"}, {"t", "905551230012"}});
    QVERIFY2(orada.is_object() && orada.size() == 7, orada.dump().c_str());
    const Json burada = sunucu->agac(QStringLiteral("firmalar/HIZLI01/kuryeler/905551230012/mesaiProgrami"));
    bool bos = false;
    for (auto it = orada.begin(); it != orada.end(); ++it)
      bos = bos || (it.value().value("baslangic", Json()) == Json("izin") &&
                    burada.value(it.key(), Json::object()).value("baslangic", Json("izin")) != Json("izin"));
    QVERIFY2(bos, "no day free at the first firm that the firm's own program works");
    QCOMPARE(rpc(QStringLiteral("kurye_mesai_durumu"), Json{{"f", "HIZLI01"}, {"t", "905551230011"}})
                 .value("gorev", Json()),
             Json());
  }
};

QTEST_MAIN(TstDemoKuryeFirmasi)
#include "tst_demo_kurye_firmasi.moc"
