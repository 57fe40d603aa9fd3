// A shared pool founded from the pools page ("Havuz kur" › "Havuzu kur"): the
// founder's list then holds it, with its name, visibility and rules and the
// founder as its first member, and its settings can be written at once; a
// nameless pool is refused with nothing kept.
#include <QtTest>

#include "demo_sunucusu.h"

class TstDemoHavuzKurulumu : public QObject, DemoSunucusu {
  Q_OBJECT

  Json uyelikler() {
    return rpc(QStringLiteral("ortak_havuzlarim"), Json{{"f", "DEMO01"}}).value("uyelikler", Json::array());
  }
  static Json kuralli(const char *ad) {
    return Json{
        {"f", "DEMO01"},
        {"ad", ad},
        {"gorunurluk", "davetli"},
        {"k", {{"turler", {"restoran"}}, {"paket", "secmeli"}, {"firmaSiniri", 6}, {"kuryeSiniri", 20}}}};
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(kur()); }
  void init() { yeniden(); }

  void kurulur() {
    const size_t once = uyelikler().size();
    const HttpYaniti y = cagir(QStringLiteral("ortak_havuz_kur_sartli"), kuralli("Moda Akşam"));
    QVERIFY2(y.durum == 200, y.govde.constData());
    const QString kod = json::metin(y.json());
    QVERIFY(kod.startsWith(QStringLiteral("OH-")));
    const Json l = uyelikler();
    QCOMPARE(l.size(), once + 1);
    Json h;
    for (const Json &u : l)
      if (u.value("havuz", Json()) == Json(kod.toStdString())) h = u;
    QCOMPARE(h.value("ad", Json()), Json("Moda Akşam"));
    QCOMPARE(h.value("gorunurluk", Json()), Json("davetli"));
    QCOMPARE(h.value("durum", Json()), Json("uye"));
    QCOMPARE(h.value("sahip", Json()), Json(true));
    QCOMPARE(h.value("kuranAd", Json()), Json("Demo Restoran"));
    QCOMPARE(h["kurallar"].value("paket", Json()), Json("secmeli"));
    QCOMPARE(h.value("firmaSiniri", Json()), Json(6));
    QCOMPARE(h["uyeler"][0].value("firma", Json()), Json("DEMO01"));
    // Its founder sets it up right away.
    const HttpYaniti a =
        cagir(QStringLiteral("ortak_havuz_ayarla"),
              Json{{"f", "DEMO01"}, {"h", kod.toStdString()}, {"ad", "Moda Gece"}, {"gorunurluk", "acik"}});
    QVERIFY2(a.durum < 300, a.govde.constData());
  }

  void adsizKurulmaz() {
    const size_t once = uyelikler().size();
    const HttpYaniti y = cagir(QStringLiteral("ortak_havuz_kur_sartli"), kuralli(""));
    QCOMPARE(y.durum, 400);
    QVERIFY(json::metin(y.json().value("message", Json())).startsWith(QStringLiteral("HAVUZ: ")));
    QCOMPARE(uyelikler().size(), once);
  }
};

QTEST_MAIN(TstDemoHavuzKurulumu)
#include "tst_demo_havuz_kurulumu.moc"
