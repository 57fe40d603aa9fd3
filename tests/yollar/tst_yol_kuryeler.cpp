// The couriers road on the demo, as a newcomer takes it: signed in to "Demo
// Restoran", the couriers page's join request of Burcu Aydın is accepted as
// "Esnaf", and an own courier's way of working is changed on his page. The
// couriers page opened again lists the new courier, and each courier's page
// shows the way of working that was saved; no answer on the way is 400 or
// above.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "bekle.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/kurye_gezintisi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

namespace {

// Reads under the sanitizers on a loaded machine took tens of seconds.
const int kBekle = 90000;

const QString kBurcu = QStringLiteral("905551230044");

}  // namespace

class TstYolKuryeler : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  void girisYap() {
    if (kok_ && panelBul()) return;
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1400, 900);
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

  // Page `s` opened from the panel, once its body is the page's.
  QWidget *sayfaAc(Sayfa s) {
    Panel *p = panelBul();
    if (!p) return nullptr;
    panel::panelSayfasi().ayarla(s);
    const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
    if (!bekleKosul([&] { return p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar; }, kBekle))
      return nullptr;
    return p->sayfaGovdesi();
  }

  // The couriers page opened afresh (the distribution page first, so that
  // it is a new page that reads from the stand-in), with no courier chosen.
  QWidget *kuryeleriAc() {
    kuryeler::seciliKurye().ayarla(std::nullopt);
    if (!sayfaAc(Sayfa::dagitim)) return nullptr;
    return sayfaAc(Sayfa::kuryeler);
  }

  // The visible widget of `kok` named `ad` (whose text is `metin` when given).
  template <typename T = QWidget>
  static T *bul(QWidget *kok, const char *ad, const QString &metin = {}) {
    if (!kok) return nullptr;
    for (T *w : kok->findChildren<T *>(QLatin1String(ad))) {
      if (!w->isVisibleTo(kok->window())) continue;
      if constexpr (std::is_base_of_v<QLabel, T>)
        if (!metin.isEmpty() && w->text() != metin) continue;
      return w;
    }
    return nullptr;
  }
  static QDialog *acikDiyalog(const QString &ad) {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *d = qobject_cast<QDialog *>(w); d && d->objectName() == ad && d->isVisible()) return d;
    return nullptr;
  }

  // The card of the courier named `ad` on the couriers page.
  static QWidget *kart(QWidget *sayfa, const QString &ad) {
    if (!sayfa) return nullptr;
    for (QWidget *k : sayfa->findChildren<QWidget *>(QStringLiteral("kuryeKarti")))
      if (k->isVisibleTo(sayfa->window()) && bul<QLabel>(k, "kuryeAdi", ad)) return k;
    return nullptr;
  }

  // The way of working that the courier's page shows, once it has read it.
  QString istihdam(const QString &tel) {
    kuryeler::seciliKurye().ayarla(SeciliKurye{false, tel, QStringLiteral("ana")});
    Panel *p = panelBul();
    QLabel *rozet = nullptr;
    const bool okundu = bekleKosul(
        [&] {
          rozet = bul<QLabel>(p->sayfaGovdesi(), "istihdamRozeti");
          return rozet && rozet->text() != QLatin1String("Belirtilmemiş") && bekleYanitlar(kBekle);
        },
        kBekle);
    if (!okundu) return {};
    rozet = bul<QLabel>(p->sayfaGovdesi(), "istihdamRozeti");
    return rozet ? rozet->text() : QString();
  }

  // Fails the test with every answer of 400 or above so far.
  bool cevaplarTemiz(const char *nerede) {
    bool temiz = true;
    for (const Json &i : ortam.arka().istekler()) {
      if (i.value("durum", 0) < 400) continue;
      qWarning("%s: %s %s → %d", nerede, qPrintable(json::metin(i.value("yontem", Json()))),
               qPrintable(json::metin(i.value("yol", Json()))), i.value("durum", 0));
      temiz = false;
    }
    return temiz;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }
  void init() {
    girisYap();
    ortam.arka().istekleriTemizle();
  }

  // The join request opened from "Katılım talepleri" and accepted with
  // "Esnaf başlat": the page says so and goes to her page. Opened again, the
  // list has her card, the request is gone, and her page says "Esnaf".
  void katilimTalebiEsnafKabul() {
    QWidget *s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(bul<QLabel>(s, "talepAdi", QStringLiteral("Burcu Aydın")), kBekle);
    QVERIFY(!kart(s, QStringLiteral("Burcu Aydın")));
    QVERIFY(tikla(bul(s, "talepSatiri")));
    QDialog *d = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("basvuruProfili"))), kBekle);
    QVERIFY(tikla(bul<QPushButton>(d, "esnaf")));
    QTRY_VERIFY_WITH_TIMEOUT(!acikDiyalog(QStringLiteral("basvuruProfili")), kBekle);
    QTRY_COMPARE_WITH_TIMEOUT(kuryeler::seciliKurye().deger(),
                              std::optional(SeciliKurye{false, kBurcu, QStringLiteral("ana")}), kBekle);

    s = kuryeleriAc();
    QVERIFY(s);
    QTRY_VERIFY_WITH_TIMEOUT(kart(s, QStringLiteral("Burcu Aydın")), kBekle);
    QVERIFY(bekleYanitlar(kBekle));
    QVERIFY(!bul<QLabel>(s, "talepAdi", QStringLiteral("Burcu Aydın")));
    QCOMPARE(istihdam(kBurcu), QStringLiteral("Esnaf (fatura keser)"));
    QVERIFY(cevaplarTemiz("katılım"));
  }

  // An own courier's way of working set on his page, for both ways: opened
  // again, his page shows the new one.
  void calismaSekliDegisir_data() {
    QTest::addColumn<QString>("tel");
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("dugme");
    QTest::addColumn<QString>("sonra");
    QTest::newRow("sigortalıdan esnafa")
        << QStringLiteral("905321110001") << QStringLiteral("Sigortalı") << QStringLiteral("tur_esnaf")
        << QStringLiteral("Esnaf (fatura keser)");
    QTest::newRow("esnaftan sigortalıya")
        << QStringLiteral("905321110002") << QStringLiteral("Esnaf (fatura keser)")
        << QStringLiteral("tur_sigortali") << QStringLiteral("Sigortalı");
  }
  void calismaSekliDegisir() {
    QFETCH(QString, tel);
    QFETCH(QString, once);
    QFETCH(QString, dugme);
    QFETCH(QString, sonra);
    QVERIFY(kuryeleriAc());
    QCOMPARE(istihdam(tel), once);
    QWidget *g = panelBul()->sayfaGovdesi();
    QVERIFY(tikla(bul<QPushButton>(g, dugme.toLatin1().constData())));
    QTRY_COMPARE_WITH_TIMEOUT(bul<QLabel>(panelBul()->sayfaGovdesi(), "istihdamRozeti")
                                  ? bul<QLabel>(panelBul()->sayfaGovdesi(), "istihdamRozeti")->text()
                                  : QString(),
                              sonra, kBekle);

    QVERIFY(kuryeleriAc());
    QCOMPARE(istihdam(tel), sonra);
    QVERIFY(cevaplarTemiz("çalışma şekli"));
  }
};

QTEST_MAIN(TstYolKuryeler)
#include "tst_yol_kuryeler.moc"
