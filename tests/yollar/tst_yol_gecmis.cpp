// The history road of "Demo Restoran": the in-house history opened on a day
// other than today lists that day's closed bills and no other, with that
// day's count and total; another day lists its own. Signed in to the demo
// over real sockets, with no answer of 400 or above on the way.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <map>

#include "raporlar/gecmis.h"
#include "raporlar/gecmis_ayrinti.h"
#include "yol_ortami.h"

namespace {
struct GununHesaplari {
  QList<qint64> idler;
  double toplam = 0;
};

// The closed bills of the demo's history, by day.
std::map<QString, GununHesaplari> gunlereGore() {
  std::map<QString, GununHesaplari> g;
  const Json senaryo = BaslangicOrtami::demoSenaryosu();
  for (const Json &h : senaryo["kayitlar"]["restoran_hesaplari"]["satirlar"]["DEMO01"]) {
    GununHesaplari &k = g[tohumGunu(h["gun"])];
    k.idler << h["id"].get<qint64>();
    k.toplam += json::gercek(h["toplam"]);
  }
  return g;
}

}  // namespace

class TstYolGecmis : public YolTesti {
  Q_OBJECT

 public:
  TstYolGecmis() : YolTesti(1600) {}

 private:
  GecmisSayfasi *gecmis() const {
    Panel *p = panelBul();
    return p ? bulunan<GecmisSayfasi>(p->sayfaGovdesi()) : nullptr;
  }

  // The ids of the bill rows on screen.
  static QList<qint64> satirlar(const RestoranIciGecmis *r) {
    QList<qint64> l;
    for (const QWidget *w : r->findChildren<QWidget *>(QStringLiteral("hesap")))
      if (w->isVisible()) l << w->property("id").toLongLong();
    std::sort(l.begin(), l.end());
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Two days before today that have bills: each shows its own.
  void gununHesaplari() {
    const std::map<QString, GununHesaplari> gunler = gunlereGore();
    const QString bugun = tohumGunu(Json{{"$gun", 0}});
    QStringList secilen;
    for (auto it = gunler.rbegin(); it != gunler.rend() && secilen.size() < 2; ++it)
      if (it->first < bugun) secilen << it->first;
    QCOMPARE(secilen.size(), 2);

    girisYap();
    ortam.arka().istekleriTemizle();
    Panel *p = panelBul();
    QVERIFY(p);
    panel::panelSayfasi().ayarla(Sayfa::gecmis);
    GecmisSayfasi *g = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((g = gecmis()) && g->sekmeler().contains(QStringLiteral("restoran")), kBekle);
    auto *sekme = g->findChild<QWidget *>(QStringLiteral("sekme:restoran"));
    QVERIFY(sekme);
    QMetaObject::invokeMethod(sekme, "click");
    RestoranIciGecmis *r = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((r = g->restoran()) && r->cevap(), kBekle);

    for (const QString &gun : secilen) {
      // The day chosen as its two date buttons choose it.
      g->rIlkAyarla(gun);
      g->rSonAyarla(gun);
      const GununHesaplari &beklenen = gunler.at(gun);
      QList<qint64> idler = beklenen.idler;
      std::sort(idler.begin(), idler.end());
      QTRY_VERIFY_WITH_TIMEOUT(
          (r = g->restoran()) && r->ilk() == gun && r->son() == gun && r->cevap() && satirlar(r) == idler,
          kBekle);
      QCOMPARE(json::gercek(json::uye(*r->cevap(), "adet")), double(idler.size()));
      QCOMPARE(json::gercek(json::uye(*r->cevap(), "toplam")), beklenen.toplam);
      // Each row's closing time is on that day.
      const QString gunAy = QDate::fromString(gun, Qt::ISODate).toString(QStringLiteral("dd.MM"));
      for (const QWidget *w : r->findChildren<QWidget *>(QStringLiteral("hesap"))) {
        bool gununde = false;
        for (const QLabel *l : w->findChildren<QLabel *>())
          if (l->text().startsWith(gunAy) || l->text().startsWith(gunAy.mid(gunAy.startsWith(u'0') ? 1 : 0)))
            gununde = true;
        QVERIFY2(gununde, qPrintable(gun));
      }
    }

    QVERIFY(bekleYanitlar(kBekle));
    const QStringList hatalar = hataliCevaplar();
    for (const QString &h : hatalar) qWarning("%s", qPrintable(h));
    QVERIFY(hatalar.isEmpty());
  }
};

QTEST_MAIN(TstYolGecmis)
#include "tst_yol_gecmis.moc"
