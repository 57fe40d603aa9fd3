// The linked firms road on the demo, as a newcomer takes it: signed in to
// "Demo Restoran", the Firmalar page's "Bölgedeki firmalar" adds a firm by
// its number ("Üsküdar Kebap", 100455). The page says at once that the link waits for the firm,
// and so does the page opened again; no answer on the way is 400 or above.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "bekle.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/panel.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

namespace {

// Reads under the sanitizers on a loaded machine took tens of seconds.
const int kBekle = 90000;

}  // namespace

class TstYolFirmalar : public QObject {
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

  // The firms page opened afresh (the couriers page first, so that it is a
  // new page that reads from the stand-in), once its list is drawn.
  QWidget *firmalariAc() {
    if (!sayfaAc(Sayfa::kuryeler)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::firmalar);
    if (!s || !bekleKosul([&] { return bul(s, "cip_DEMO02") && bekleYanitlar(kBekle); }, kBekle))
      return nullptr;
    return s;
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

  // The text of the firm's chip, without its markup.
  static QString cip(QWidget *sayfa, const QString &kod) {
    auto *c = bul(sayfa, ("cip_" + kod.toStdString()).c_str());
    auto *y = c ? bul<QLabel>(c, "cipYazisi") : nullptr;
    if (!y) return {};
    QTextDocument d;
    d.setHtml(y->text());
    return d.toPlainText();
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

  // "+ Firma ekle", the number, "Ekle": the firm's chip, waiting for its
  // answer, is on the page and on the page opened again.
  void numarayleFirmaEklenir() {
    QWidget *s = firmalariAc();
    QVERIFY(s);
    QCOMPARE(cip(s, QStringLiteral("USKUDAR-KEBAP")), QString());
    // The number is entered under "Bölgedeki firmalar".
    QVERIFY(tikla(bul(s, "gorunum_bolge")));
    QTRY_VERIFY_WITH_TIMEOUT(bul(s, "firmaEkleAc"), kBekle);
    QVERIFY(tikla(bul(s, "firmaEkleAc")));
    QLineEdit *no = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((no = bul<QLineEdit>(s, "firmaNo")), kBekle);
    QTest::keyClicks(no, QStringLiteral("100455"));
    QVERIFY(tikla(bul<QPushButton>(s, "firmaEkle")));
    QTRY_COMPARE_WITH_TIMEOUT(cip(s, QStringLiteral("USKUDAR-KEBAP")),
                              QStringLiteral("Üsküdar Kebap · bekliyor"), kBekle);

    s = firmalariAc();
    QVERIFY(s);
    QCOMPARE(cip(s, QStringLiteral("USKUDAR-KEBAP")), QStringLiteral("Üsküdar Kebap · bekliyor"));
    QCOMPARE(cip(s, QStringLiteral("MODA-BURGER")), QStringLiteral("Moda Burger"));
    QVERIFY(cevaplarTemiz("firma ekleme"));
  }
};

QTEST_MAIN(TstYolFirmalar)
#include "tst_yol_firmalar.moc"
