// The history road of "Demo Restoran": the in-house history opened on a day
// other than today lists that day's closed bills and no other, with that
// day's count and total; another day lists its own. Signed in to the demo
// over real sockets, with no answer of 400 or above on the way.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <map>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/gecmis.h"
#include "sayfalar/gecmis_ayrinti.h"
#include "sayfalar/sayfa_govdesi.h"

namespace {

const int kBekle = 90000;

struct GununHesaplari {
  QList<qint64> idler;
  double toplam = 0;
};

// The closed bills of the demo's history, by day.
std::map<QString, GununHesaplari> gunlereGore() {
  std::map<QString, GununHesaplari> g;
  const Json senaryo = BaslangicOrtami::demoSenaryosu();
  for (const Json &h : senaryo["kayitlar"]["restoran_hesaplari"]["satirlar"]["DEMO01"]) {
    GununHesaplari &k = g[json::metin(h["gun"])];
    k.idler << h["id"].get<qint64>();
    k.toplam += json::gercek(h["toplam"]);
  }
  return g;
}

// The page `T` of the panel's body: the body itself or a part of it.
template <typename T>
T *bulunan(QWidget *govde) {
  if (!govde) return nullptr;
  if (auto *t = qobject_cast<T *>(govde)) return t;
  return govde->findChild<T *>();
}

}  // namespace

class TstYolGecmis : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  void girisYap() {
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1600, 900);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), kBekle);
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    QVERIFY(kimlik && sifre);
    kimlik->setText(QStringLiteral("demo@velnora.test"));
    sifre->setText(QStringLiteral("demo1234"));
    QTest::keyClick(sifre, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(), kBekle);
  }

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

  QStringList hataliCevaplar() {
    QStringList l;
    for (const Json &i : ortam.arka().istekler())
      if (i.value("durum", 0) >= 400)
        l << json::metin(i.value("yol", Json())) + QStringLiteral(" → ") +
                 QString::number(i.value("durum", 0));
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
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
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
