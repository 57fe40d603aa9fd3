// The shared pools road on the demo, as a newcomer takes it: signed in to
// "Demo Restoran", the Havuzlar page asks to join the nearby pool "Moda
// Lezzet". The page says the request was sent and shows it waiting, and so
// does the page opened again; no answer on the way is 400 or above.
#include <QApplication>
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
#include "ortak/ogeler/panel.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tikla.h"

namespace {

// Reads under the sanitizers on a loaded machine took tens of seconds.
const int kBekle = 90000;

}  // namespace

class TstYolBolgeler : public QObject {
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

  // The pools page opened afresh (the firms page first, so that it is a new
  // page that reads from the stand-in), once its memberships are drawn.
  QWidget *havuzlariAc() {
    if (!sayfaAc(Sayfa::firmalar)) return nullptr;
    QWidget *s = sayfaAc(Sayfa::havuzlar);
    if (!s || !bekleKosul([&] { return bul(s, "uyeHavuz_OH-KADIKOY") && bekleYanitlar(kBekle); }, kBekle))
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

  // The visible label of `kok` whose text holds every one of `parcalar`.
  static QLabel *yaziBul(QWidget *kok, const QStringList &parcalar) {
    if (!kok) return nullptr;
    for (QLabel *l : kok->findChildren<QLabel *>()) {
      if (!l->isVisibleTo(kok->window())) continue;
      bool hepsi = true;
      for (const QString &p : parcalar) hepsi = hepsi && l->text().contains(p);
      if (hepsi) return l;
    }
    return nullptr;
  }

  // The button of the nearby pool's row whose text is `metin`.
  static QPushButton *yakinDugmesi(QWidget *sayfa, const QString &havuz, const QString &metin) {
    QWidget *satir = bul(sayfa, ("yakin_" + havuz.toStdString()).c_str());
    if (!satir) return nullptr;
    for (QPushButton *b : satir->findChildren<QPushButton *>())
      if (b->isVisibleTo(sayfa->window()) && b->text() == metin) return b;
    return nullptr;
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

  // "Katılmak iste" on "Moda Lezzet": the page says the request was sent and
  // lists it as waiting; opened again, it still does, beside the pools the
  // business is a member of.
  void yakinHavuzaKatilmaIstegi() {
    QWidget *s = havuzlariAc();
    QVERIFY(s);
    const QStringList bekleyen{QStringLiteral("Moda Lezzet"), QStringLiteral("katılma isteğiniz bekliyor")};
    QVERIFY(!yaziBul(s, bekleyen));
    QPushButton *katil = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (katil = yakinDugmesi(s, QStringLiteral("OH-MODA"), QStringLiteral("Katılmak iste"))), kBekle);
    QVERIFY(tikla(katil));
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, {QStringLiteral("Katılma isteği gönderildi.")}), kBekle);
    QTRY_VERIFY_WITH_TIMEOUT(yaziBul(s, bekleyen), kBekle);

    s = havuzlariAc();
    QVERIFY(s);
    QVERIFY(yaziBul(s, bekleyen));
    QVERIFY(bul(s, "uyeHavuz_OH-USKUDAR"));
    QVERIFY(cevaplarTemiz("havuza katılma"));
  }
};

QTEST_MAIN(TstYolBolgeler)
#include "tst_yol_bolgeler.moc"
