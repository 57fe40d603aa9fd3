// The web box as the drawing test looks at the program's dialogs: signed in
// with the demo restaurant through the real screens, "Muhasebe" › "e-Belge" ›
// a document's "PDF" opens it in the embedded browser. The box opens at least
// at the size its content asks for, its title, print and close buttons whole,
// nothing of it cut or covered, in the first and the last theme, at both
// window sizes. Where the browser engine cannot start, the box says why and
// the row is skipped with that reason.
#include <QPointer>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "bekle.h"
#include "cizim_denetimi.h"
#include "ekranlar/ana_panel.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "muhasebe/muhasebe_ebelge.h"
#include "ortak/ogeler/panel.h"
#include "ortak/stok/stok_web_kutusu.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/tema.h"
#include "webengine_ortami.h"

class TstCizimWeb : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;

  Panel *panelBul() const { return cizim_denetimi::panelBul(kok_.get()); }

  QWidget *sayfaAc(Sayfa s) { return cizim_denetimi::sayfaAc(panelBul(), s); }

  // The findings of one look at the box, each with where it was seen.
  static void bak(QDialog *d, const QString &nerede, QMap<QString, QStringList> &bulgular) {
    using namespace cizim_denetimi;
    if (!duzenOturdu(d)) {
      bulgular[QStringLiteral("yerleşim oturmadı")] << nerede;
      return;
    }
    if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
      d->grab().save(klasor + QLatin1Char('/') + QString(nerede).replace(QLatin1Char('/'), QLatin1Char('_')) +
                     QStringLiteral(".png"));
    for (const QString &b : diyaloguDenetle(d)) bulgular[b] << nerede;
  }

 private Q_SLOTS:
  void initTestCase() {
    ortam.kur();
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
    QVERIFY(cizim_denetimi::demoyaGir(*kok_));
    QTRY_VERIFY_WITH_TIMEOUT(panelBul(), cizim_denetimi::kBekle);
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void webKutusuCizilir() {
    using namespace cizim_denetimi;
    tema::seciliTema().ayarla(tema::temalar().first());
    QWidget *s = sayfaAc(Sayfa::muhasebe);
    QVERIFY(s);
    QPushButton *sekme = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sekme = s->findChild<QPushButton *>(QStringLiteral("sekme_ebelge"))), kBekle);
    sekme->click();
    // the first document with its PDF, as the table draws its actions
    muhasebe_ebelge::BelgeTablosu *t = nullptr;
    const auto pdfSatiri = [&] {
      t = s->findChild<muhasebe_ebelge::BelgeTablosu *>(QStringLiteral("belgeTablosu"));
      if (!t || !t->isVisibleTo(kok_.get()) || !t->model()) return -1;
      for (int i = 0; i < t->model()->rowCount(); ++i)
        if (!t->eylemAlani(i, muhasebe_ebelge::pdfEylemi).isEmpty()) return i;
      return -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pdfSatiri() >= 0 && bekleYanitlar(kBekle), kBekle);
    const int satir = pdfSatiri();
    QVERIFY(satir >= 0);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      t->eylemAlani(satir, muhasebe_ebelge::pdfEylemi).center());
    QPointer<QDialog> d;
    QTRY_VERIFY_WITH_TIMEOUT((d = acikDiyalog(QStringLiteral("webKutusu"))), kBekle);
    auto *kutu = qobject_cast<stok_web_kutusu::WebKutusu *>(d.data());
    QVERIFY(kutu);
    // the engine started, or the box says why it could not
    QTRY_VERIFY_WITH_TIMEOUT(kutu->hazir() || !kutu->hata().isEmpty(), kBekle);
    if (!kutu->hazir()) {
      const QString neden = kutu->hata();
      kutu->kapatDugmesi()->click();
      QSKIP(qPrintable(QStringLiteral("tarayıcı motoru yok: ") + neden));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!kutu->yukleniyorMu(), kBekle);
    QVERIFY(kutu->findChild<QWidget *>(QStringLiteral("webGorunumu")));
    QVERIFY(kutu->yazdirDugmesi());
    QMap<QString, QStringList> bulgular;
    for (const QSize boyut : {QSize(1280, 720), QSize(1600, 900)}) {
      kok_->resize(boyut);
      const QString nerede =
          QStringLiteral("muhasebe/ebelge/webKutusu %1×%2 ").arg(boyut.width()).arg(boyut.height());
      bak(kutu, nerede + tema::seciliTema().deger().ad, bulgular);
      // a theme change restyles the open box too
      tema::seciliTema().ayarla(tema::temalar().last());
      bak(kutu, nerede + tema::seciliTema().deger().ad, bulgular);
      tema::seciliTema().ayarla(tema::temalar().first());
    }
    kutu->kapatDugmesi()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!d || !d->isVisible(), kBekle);
    for (auto it = bulgular.cbegin(); it != bulgular.cend(); ++it)
      qWarning("%s — %s%s", qPrintable(it.key()), qPrintable(it.value().first()),
               it.value().size() > 1 ? qPrintable(QStringLiteral(" (+%1)").arg(it.value().size() - 1)) : "");
    QVERIFY2(bulgular.isEmpty(), qPrintable(QStringLiteral("%1 çizim bulgusu").arg(bulgular.size())));
  }
};

int main(int argc, char **argv) {
  webEngineOrtami();
  QApplication uygulama(argc, argv);
  TstCizimWeb t;
  return QTest::qExec(&t, argc, argv);
}
#include "tst_cizim_web.moc"
