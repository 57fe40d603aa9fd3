// No demo page shows an error: signed in to each demo account through the
// sign-in screen, every page of its menu and each of a page's tabs is opened
// once the reads before are answered. The walk fails, naming the page and
// the path, for every request the stand-in answered with 400 or above
// there, and for every text on screen (in the window or any other window
// shown) that reads as the backend's English
// ("Could not find the function … in the schema cache", "PGRST202", "null").
#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

#include "sayfa_gezintisi.h"

namespace {

// The backend's English as a screen would show it, whatever the case.
const QRegularExpression &ingilizce() {
  static const QRegularExpression r(
      QStringLiteral("could not find|schema cache|PGRST\\d*|\\b(function|error|null|undefined|exception)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return r;
}

}  // namespace

class TstYolSayfaHatalari : public GezenYolTesti {
  Q_OBJECT

  // The faults at `nerede` since the last look: the answers of 400 or above
  // (each with its method and path) and the English texts on screen.
  QStringList hatalar(const QString &nerede) {
    QStringList l;
    for (const Json &i : ortam.arka().istekler())
      if (i.value("durum", 0) >= 400)
        l << nerede + QStringLiteral(" · ") + json::metin(i.value("yontem", Json())) + u' ' +
                 json::metin(i.value("yol", Json())) + QStringLiteral(" → ") +
                 QString::number(i.value("durum", 0));
    ortam.arka().istekleriTemizle();
    // The window and any other window on screen (a message box, a dialog).
    for (QWidget *w : QApplication::topLevelWidgets()) {
      if (!w->isVisible()) continue;
      for (const QString &t : gorunenMetinler(w))
        if (ingilizce().match(t).hasMatch()) l << nerede + QStringLiteral(" · metin: ") + t.left(200);
    }
    return l;
  }

 private Q_SLOTS:
  void initTestCase() { ortam.kur(); }
  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  void hicbirSayfadaHataYok_data() { hesaplar(); }
  void hicbirSayfadaHataYok() {
    QFETCH(QString, email);
    QFETCH(QString, sifre);
    ortam.arka().istekleriTemizle();
    const QStringList hatali = herSayfada(email, sifre, [this](const QString &n) { return hatalar(n); });
    QVERIFY2(hatali.isEmpty(), qPrintable(hatali.join(u'\n')));
  }
};

QTEST_MAIN(TstYolSayfaHatalari)
#include "tst_yol_sayfa_hatalari.moc"
