// The shift-plan road of "Demo Restoran": the rotating shifts of the
// couriers' plan renamed and re-timed in the planner and saved; the planner
// opened again shows them as saved. Signed in to the demo over real sockets,
// with no answer of 400 or above on the way.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ekip/donusumlu_vardiya.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/mesai_plani/mesai_plani_gruplu.h"
#include "sayfalar/mesai_plani/mesai_plani_sayfasi.h"
#include "sayfalar/sayfa_govdesi.h"

namespace {

const int kBekle = 90000;

// The page `T` of the panel's body: the body itself or a part of it.
template <typename T>
T *bulunan(QWidget *govde) {
  if (!govde) return nullptr;
  if (auto *t = qobject_cast<T *>(govde)) return t;
  return govde->findChild<T *>();
}

// Types `metin` into `w` key by key, as a keyboard would, Turkish letters
// included (QTest's key clicks know only ASCII).
void yaz(QWidget *w, const QString &metin) {
  for (const QChar c : metin) {
    QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &bas);
    QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w, &birak);
  }
}

}  // namespace

class TstYolMesai : public QObject {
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

  void sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    QVERIFY(p);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    panel::panelSayfasi().ayarla(s);
    QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar, kBekle);
  }

  // The couriers' planner opened afresh with its rotating-shift editor
  // unfolded and its definitions read.
  DonusumluVardiya *donusumuAc() {
    sayfaAc(Sayfa::ozet);
    sayfaAc(Sayfa::mesaiPlani);
    Panel *p = panelBul();
    MesaiPlaniSayfasi *plan = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              auto *g = bulunan<MesaiPlaniGruplu>(p->sayfaGovdesi());
              plan = g ? g->sayfa(QStringLiteral("kurye")) : nullptr;
              return plan && plan->findChild<QPushButton *>(QStringLiteral("donusumDugmesi"));
            },
            kBekle))
      return nullptr;
    plan->findChild<QPushButton *>(QStringLiteral("donusumDugmesi"))->click();
    DonusumluVardiya *d = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              d = plan->donusumPaneli();
              return d && !d->yukleniyor() && d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"));
            },
            kBekle))
      return nullptr;
    return d;
  }

  QStringList hataliCevaplar() {
    QStringList l;
    for (const Json &i : ortam.arka().istekler())
      if (i.value("durum", 0) >= 400)
        l << json::metin(i.value("yol", Json())) + QStringLiteral(" → ") +
                 QString::number(i.value("durum", 0));
    return l;
  }

  int yazmaSayisi() {
    int n = 0;
    for (const Json &i : ortam.arka().istekler())
      if (json::metin(i.value("yol", Json())).endsWith(QLatin1String("/rpc/mesai_vardiyalari_yaz")) &&
          i.value("durum", 0) >= 200 && i.value("durum", 0) < 300)
        ++n;
    return n;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void donusumluVardiyaKalir() {
    girisYap();
    ortam.arka().istekleriTemizle();
    DonusumluVardiya *d = donusumuAc();
    QVERIFY(d);
    auto *ad = d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"));
    QCOMPARE(ad->text(), QStringLiteral("Sabah"));

    // Renamed as a person types it, and the first shift's hours moved.
    ad->selectAll();
    yaz(ad, QStringLiteral("Gündüz"));
    QCOMPARE(ad->text(), QStringLiteral("Gündüz"));
    d->_saatVer(0, QStringLiteral("bas"), QStringLiteral("10:00"));
    auto *kaydet = d->findChild<QPushButton *>(QStringLiteral("donusumKaydet"));
    QVERIFY(kaydet);
    kaydet->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d->kaydediliyor() && !d->mesaj().isEmpty(), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QCOMPARE(yazmaSayisi(), 1);

    // The planner opened again reads the shifts as saved.
    d = donusumuAc();
    QVERIFY(d);
    QTRY_COMPARE_WITH_TIMEOUT(d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_0"))->text(),
                              QStringLiteral("Gündüz"), kBekle);
    QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("vardiyaAdi_1"))->text(), QStringLiteral("Akşam"));
    const Json okunan = ortam.arka().denetim("GET", QStringLiteral("tablo?ad=mesai_vardiyalari"));
    QCOMPARE(okunan.size(), size_t(1));
    QCOMPARE(okunan[0]["v"][0]["ad"], Json("Gündüz"));
    QCOMPARE(okunan[0]["v"][0]["bas"], Json("10:00"));

    QVERIFY(bekleYanitlar(kBekle));
    const QStringList hatalar = hataliCevaplar();
    for (const QString &h : hatalar) qWarning("%s", qPrintable(h));
    QVERIFY(hatalar.isEmpty());
  }
};

QTEST_MAIN(TstYolMesai)
#include "tst_yol_mesai.moc"
