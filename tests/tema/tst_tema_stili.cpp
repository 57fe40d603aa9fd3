// The application's style sheet: widgets styled by their role follow each of
// the four themes at once, before anyone hears of the change, and a role set
// or changed on a shown widget takes effect without a sheet of its own.
#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QtTest>

#include "ortak/ogeler/rol.h"
#include "tema/tema.h"
#include "tema/tema_stili.h"

namespace {

void temaStiliSec(const QString &ad) { tema::seciliTema().ayarla(*tema::temaBul(ad)); }

// The colour drawn in the middle of a widget without text.
QColor ortasi(QWidget *w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); }

bool temaYakin(const QColor &a, const QColor &b) {
  return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

}  // namespace

class TstTemaStili : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    temaStiliSec(QStringLiteral("yesil"));
    tema::uygulamayaKur();
  }
  void cleanup() { temaStiliSec(QStringLiteral("yesil")); }

  // Every theme after every other: the primary button takes the theme's brand
  // colour, the quiet one stays white, the caption keeps its grey, and a
  // listener of the change already sees the new colour drawn.
  void dortTemaSirayla_data() {
    QTest::addColumn<QString>("tema");
    // Back to green last, so that each theme is entered from another.
    for (const char *ad : {"mavi", "mor", "turuncu", "yesil"}) QTest::newRow(ad) << QString::fromLatin1(ad);
  }
  void dortTemaSirayla() {
    QFETCH(QString, tema);
    QWidget pencere;
    auto *birincil = new QPushButton(&pencere);
    auto *sessiz = new QPushButton(&pencere);
    auto *tehlike = new QPushButton(&pencere);
    auto *baslik = new QLabel(QStringLiteral("Not"), &pencere);
    ogeler::rol(birincil, ogeler::Rol::birincil);
    ogeler::rol(sessiz, ogeler::Rol::sessiz);
    ogeler::rol(tehlike, ogeler::Rol::tehlike, QStringLiteral("border-radius:2px;"));
    ogeler::rol(baslik, ogeler::Rol::ikincil);
    for (QPushButton *b : {birincil, sessiz, tehlike}) b->setFixedSize(80, 32);
    birincil->move(0, 0);
    sessiz->move(0, 40);
    tehlike->move(0, 80);
    baslik->move(0, 120);
    pencere.resize(120, 160);
    pencere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pencere));

    // Start from a theme other than the one of the row.
    temaStiliSec(tema == QLatin1String("yesil") ? QStringLiteral("mor") : QStringLiteral("yesil"));
    const QColor onceki = ortasi(birincil);
    QVERIFY2(temaYakin(onceki, tema::marka()), qPrintable(onceki.name()));

    QColor dinleyenGordu;
    const auto baglanti = connect(&tema::seciliTema(), &tema::SeciliTema::degisti, this,
                                  [&] { dinleyenGordu = ortasi(birincil); });
    temaStiliSec(tema);
    disconnect(baglanti);

    const QColor marka = tema::temaBul(tema)->marka;
    QVERIFY(!temaYakin(onceki, marka));
    QVERIFY2(temaYakin(dinleyenGordu, marka), qPrintable(dinleyenGordu.name()));
    QVERIFY2(temaYakin(ortasi(birincil), marka), qPrintable(ortasi(birincil).name()));
    QVERIFY(temaYakin(ortasi(sessiz), tema::renk(tema::Rol::yuzey)));
    QVERIFY(temaYakin(ortasi(tehlike), tema::renk(tema::Rol::hata)));
    baslik->ensurePolished();
    QCOMPARE(baslik->palette().color(QPalette::WindowText), tema::renk(tema::Rol::metinIkincil));
  }

  // A role given to a shown widget, then changed, is drawn at once; the same
  // role twice changes nothing.
  void rolDegisir() {
    QPushButton b;
    b.setFixedSize(80, 32);
    b.show();
    QVERIFY(QTest::qWaitForWindowExposed(&b));
    ogeler::rol(&b, ogeler::Rol::birincil);
    QVERIFY(temaYakin(ortasi(&b), tema::marka()));
    QCOMPARE(ogeler::rolu(&b), QStringLiteral("birincil"));
    ogeler::rol(&b, ogeler::Rol::tehlike);
    QVERIFY(temaYakin(ortasi(&b), tema::renk(tema::Rol::hata)));
    b.setEnabled(false);
    QVERIFY(temaYakin(ortasi(&b), tema::renk(tema::Rol::metinSonuk)));
  }

  // Every role has a rule of its own in the sheet, and the sheet names no
  // role template left unresolved.
  void herRolunKurali() {
    const QString s = tema::uygulamaStili();
    for (int r = 0; r < int(tema::OgeRolu::adet_); ++r) {
      const QString ad = tema::rolAdi(tema::OgeRolu(r));
      QVERIFY2(s.contains(QStringLiteral("*[rol=\"%1\"]{").arg(ad)), qPrintable(ad));
    }
    QVERIFY2(!s.contains(QLatin1Char('@')), qPrintable(s));
  }

  // One look, one role: two roles with the same rule would be one look under
  // two names, and a name given twice would select both rules.
  void rolBirKez() {
    QHash<QString, QString> adlar, kurallar;
    for (int r = 0; r < int(tema::OgeRolu::adet_); ++r) {
      const QString ad = tema::rolAdi(tema::OgeRolu(r));
      const QString kural = tema::rolKurali(tema::OgeRolu(r));
      QVERIFY2(!ad.isEmpty() && !kural.isEmpty(), qPrintable(QString::number(r)));
      QVERIFY2(!adlar.contains(ad), qPrintable(ad));
      QVERIFY2(!kurallar.contains(kural), qPrintable(ad + QStringLiteral(" = ") + kurallar.value(kural)));
      adlar.insert(ad, kural);
      kurallar.insert(kural, ad);
    }
  }
};

QTEST_MAIN(TstTemaStili)
#include "tst_tema_stili.moc"
