// What a newcomer sees of the demo, as drawn: signed in once with the demo
// scenario through the real screens, every page of the menu, every settings
// tab and every tab of the restaurant register, at 1280×720 and 1600×900 and
// in each of the four themes. Over the visible widgets of the window:
// - a label, button or tab is at least as wide as the text it draws, unless
//   it cuts the text on purpose (a KisaltanEtiket, or "…" at the end with the
//   full text as tooltip) and the full text would not have fitted;
// - nothing visible lies outside its parent (a scrolling view's content may);
// - every character of a visible text is in the fonts the program uses.
#include <QAbstractAnimation>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "baslangic_ortami.h"
#include "ekranlar/giris_ekrani.h"
#include "ekranlar/oturum_kapisi.h"
#include "ekranlar/yonetici_uygulamasi.h"
#include "ortak/ogeler/kisaltan_etiket.h"
#include "ortak/ogeler/panel.h"
#include "ortak/siparis/restoran_kasa.h"
#include "sayfalar/ayarlar.h"
#include "sayfalar/sayfa_govdesi.h"
#include "tema/tema.h"
#include "tema/yazi_tipi.h"

namespace cizim_denetimi {

// How long a page may take to settle: its first reads under the sanitizers
// took over 30 s on a machine loaded five times over.
const int kBekle = 90000;

// The text as a button or tab draws it: "&&" is one "&", a single "&" marks
// the shortcut letter and is not drawn.
QString cizilenMetin(const QString &metin) {
  QString s;
  for (int i = 0; i < metin.size(); ++i) {
    if (metin[i] == u'&' && i + 1 < metin.size()) ++i;
    s += metin[i];
  }
  return s;
}

int enGenisSatir(const QFontMetrics &fm, const QString &metin) {
  int en = 0;
  for (const QString &satir : metin.split(u'\n')) en = qMax(en, fm.horizontalAdvance(satir));
  return en;
}

// Where the widget is: its ancestors up to the window, by object name or class.
QString yer(const QWidget *w) {
  QStringList l;
  for (const QWidget *u = w; u && !u->isWindow(); u = u->parentWidget())
    l.prepend(u->objectName().isEmpty() ? QString::fromLatin1(u->metaObject()->className())
                                        : u->objectName());
  return l.mid(qMax(0, l.size() - 5)).join(u'/');
}

// Cut on purpose: ends in "…" with the full text as tooltip.
bool bilerekKisaltilmis(const QString &metin, const QString &ipucu) {
  return metin.endsWith(u'…') && !ipucu.isEmpty() && ipucu != metin;
}

void karakterleriDenetle(const QWidget *w, const QString &metin, QStringList &bulgular) {
  for (const char32_t c : metin.toUcs4())
    if (!yazi_tipi::cizilir(w->font(), c)) {
      bulgular << QStringLiteral("%1: \"%2\" içindeki U+%3 yazı tiplerinde yok")
                      .arg(yer(w), metin, QString::number(uint(c), 16).toUpper());
      return;
    }
}

// A label's text as drawn, and whether it is rich text.
QString etiketMetni(const QLabel *e, bool *zengin) {
  *zengin =
      e->textFormat() == Qt::RichText || (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text()));
  if (!*zengin) return e->text();
  QTextDocument d;
  d.setHtml(e->text());
  return d.toPlainText();
}

void etiketiDenetle(const QLabel *e, QStringList &bulgular) {
  if (e->text().isEmpty() || !e->pixmap().isNull()) return;
  if (auto *k = qobject_cast<const KisaltanEtiket *>(e)) {
    // cuts on purpose while painting: what it draws fits by construction,
    // and it needs no more than "…" and its margins
    karakterleriDenetle(e, e->text(), bulgular);
    if (e->width() + 1 < k->minimumSizeHint().width())
      bulgular << QStringLiteral("%1: \"%2\" %3 px genişlikte, \"…\" bile sığmıyor")
                      .arg(yer(e), e->text())
                      .arg(e->width());
    return;
  }
  bool zengin = false;
  const QString metin = etiketMetni(e, &zengin);
  if (metin.trimmed().isEmpty()) return;
  karakterleriDenetle(e, metin, bulgular);
  const QFontMetrics fm(e->font());
  const int alan = e->contentsRect().width() - 2 * qMax(0, e->margin()) - qMax(0, e->indent());
  if (!e->wordWrap()) {
    // a text cut on purpose needs the room of what it draws
    const bool kisa = bilerekKisaltilmis(metin, e->toolTip());
    const QMargins m = e->contentsMargins();
    const int gereken = kisa ? enGenisSatir(fm, metin) + m.left() + m.right() + 2 * qMax(0, e->margin())
                             : e->sizeHint().width();
    if (e->width() + 1 < gereken)
      bulgular << QStringLiteral("%1: \"%2\" %3 px genişlikte, %4 px gerek")
                      .arg(yer(e), metin)
                      .arg(e->width())
                      .arg(gereken);
    else if (kisa && enGenisSatir(fm, e->toolTip()) <= alan)
      bulgular << QStringLiteral("%1: \"%2\" gereksiz kısaltılmış (\"%3\" sığardı)")
                      .arg(yer(e), metin, e->toolTip());
    return;
  }
  // A wrapped text: every word fits on a line and all lines fit in height.
  int enUzunKelime = 0;
  for (const QString &k : metin.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    enUzunKelime = qMax(enUzunKelime, fm.horizontalAdvance(k));
  if (enUzunKelime > alan + 1)
    bulgular << QStringLiteral("%1: \"%2\" sözcüğü %3 px alana sığmıyor").arg(yer(e), metin).arg(alan);
  else if (const int boy = e->heightForWidth(e->width()); boy > e->height() + 1)
    bulgular << QStringLiteral("%1: \"%2\" %3 px yükseklikte, %4 px gerek")
                    .arg(yer(e), metin)
                    .arg(e->height())
                    .arg(boy);
}

void dugmeyiDenetle(const QAbstractButton *b, QStringList &bulgular) {
  const QString metin = cizilenMetin(b->text());
  if (metin.trimmed().isEmpty()) return;
  karakterleriDenetle(b, metin, bulgular);
  const QFontMetrics fm(b->font());
  const int simge = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
  int alan = b->width();
  int gereken = enGenisSatir(fm, metin) + simge;
  if (auto *p = qobject_cast<const QPushButton *>(b)) {
    QStyleOptionButton o;
    o.initFrom(p);
    o.text = p->text();
    o.icon = p->icon();
    o.iconSize = p->iconSize();
    if (p->isFlat()) o.features |= QStyleOptionButton::Flat;
    alan = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p).width();
  } else if (auto *t = qobject_cast<const QToolButton *>(b)) {
    if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return;
    if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) gereken -= simge;
  } else if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) {
    gereken = b->sizeHint().width();
  }
  if (alan + 1 < gereken)
    bulgular
        << QStringLiteral("%1: düğme \"%2\" %3 px, %4 px gerek").arg(yer(b), metin).arg(alan).arg(gereken);
}

void sekmeleriDenetle(const QTabBar *t, QStringList &bulgular) {
  const QFontMetrics fm(t->font());
  for (int i = 0; i < t->count(); ++i) {
    if (!t->isTabVisible(i)) continue;
    const QString metin = cizilenMetin(t->tabText(i));
    if (metin.isEmpty()) continue;
    karakterleriDenetle(t, metin, bulgular);
    const int simge = t->tabIcon(i).isNull() ? 0 : t->iconSize().width() + 4;
    const int gereken = fm.horizontalAdvance(metin) + simge;
    const bool kisaltir = t->elideMode() != Qt::ElideNone && !t->tabToolTip(i).isEmpty();
    if (t->tabRect(i).width() < gereken && !kisaltir)
      bulgular << QStringLiteral("%1: sekme \"%2\" %3 px, %4 px gerek")
                      .arg(yer(t), metin)
                      .arg(t->tabRect(i).width())
                      .arg(gereken);
  }
}

// The parent lays its children out freely only when it is a scrolling
// view's viewport: the content there may be larger than the view.
bool serbestUst(const QWidget *u) {
  auto *alan = qobject_cast<const QAbstractScrollArea *>(u->parentWidget());
  return alan && alan->viewport() == u;
}

QStringList denetle(QWidget *pencere) {
  QStringList bulgular;
  for (QWidget *w : pencere->findChildren<QWidget *>()) {
    if (w->window() != pencere || !w->isVisibleTo(pencere)) continue;
    QWidget *u = w->parentWidget();
    if (u && u != pencere && !w->size().isEmpty() && !serbestUst(u) && !u->rect().contains(w->geometry()))
      bulgular << QStringLiteral("%1: %2,%3 %4×%5 üstünün (%6×%7) dışına taşıyor")
                      .arg(yer(w))
                      .arg(w->x())
                      .arg(w->y())
                      .arg(w->width())
                      .arg(w->height())
                      .arg(u->width())
                      .arg(u->height());
    if (auto *e = qobject_cast<QLabel *>(w)) {
      etiketiDenetle(e, bulgular);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
      dugmeyiDenetle(b, bulgular);
    } else if (auto *t = qobject_cast<QTabBar *>(w)) {
      sekmeleriDenetle(t, bulgular);
    } else if (auto *s = qobject_cast<QLineEdit *>(w)) {
      karakterleriDenetle(s, s->text() + s->placeholderText(), bulgular);
    } else if (auto *k = qobject_cast<QComboBox *>(w)) {
      karakterleriDenetle(k, k->currentText() + k->placeholderText(), bulgular);
    }
  }
  bulgular.removeDuplicates();
  return bulgular;
}

// The geometry of every widget of the window, to tell when layout has
// settled.
QList<QRect> yerlesim(QWidget *pencere) {
  QList<QRect> l{pencere->geometry()};
  for (QWidget *w : pencere->findChildren<QWidget *>())
    if (w->isVisibleTo(pencere)) l << w->geometry();
  return l;
}

// Runs posted events (layout requests, deferred deletes, style changes) until
// a pass moves nothing.
// Whether an animation that ends (a badge growing in, a panel sliding) still
// runs in the window: what it moves is not yet where it will stay.
bool canlandirmaSuruyor(QWidget *pencere) {
  for (const QAbstractAnimation *a : pencere->findChildren<QAbstractAnimation *>())
    if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0) return true;
  return false;
}

bool duzenOturdu(QWidget *pencere) {
  // Finite animations end first (a few hundred milliseconds each).
  if (!QTest::qWaitFor([&] { return !canlandirmaSuruyor(pencere); }, 10000)) return false;
  // A pass that moves nothing is not yet the end: a widget polished in it (a
  // style sheet's font and padding) has only posted its layout request, and
  // its row grows in a later pass. Three quiet passes in a row are.
  QList<QRect> once = yerlesim(pencere);
  int sakin = 0;
  for (int tur = 0; tur < 200; ++tur) {
    pencere->ensurePolished();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QList<QRect> simdi = yerlesim(pencere);
    sakin = simdi == once ? sakin + 1 : 0;
    if (sakin == 3) return true;
    once = std::move(simdi);
  }
  return false;
}

}  // namespace cizim_denetimi

class TstCizim : public QObject {
  Q_OBJECT

  BaslangicOrtami ortam;
  std::unique_ptr<YoneticiUygulamasi> kok_;
  // each finding with the places (page, size, theme) it was seen at
  QMap<QString, QStringList> bulgular_;

  OturumKapisi *kapi() const { return kok_ ? kok_->oturumKapisi() : nullptr; }
  Panel *panelBul() const { return kapi() ? qobject_cast<Panel *>(kapi()->icerik()) : nullptr; }

  // One look: both sizes over what the window shows now, in the theme set.
  void bak(const QString &nerede) {
    using namespace cizim_denetimi;
    if (!bekleYanitlar(kBekle)) {
      bulgular_[QStringLiteral("istekler durulmadı")] << nerede;
      return;
    }
    for (const QSize boyut : {QSize(1280, 720), QSize(1600, 900)}) {
      kok_->resize(boyut);
      const QString ad = QStringLiteral("%1 %2×%3 %4")
                             .arg(nerede)
                             .arg(boyut.width())
                             .arg(boyut.height())
                             .arg(tema::seciliTema().deger().ad);
      if (!duzenOturdu(kok_.get())) {
        bulgular_[QStringLiteral("yerleşim oturmadı")] << ad;
        continue;
      }
      if (kok_->size() != boyut) bulgular_[QStringLiteral("pencere bu boyuta gelmedi")] << ad;
      // A developer's look at what was drawn: VELNORA_CIZIM_GORUNTU names a folder for the pictures.
      if (const QString klasor = qEnvironmentVariable("VELNORA_CIZIM_GORUNTU"); !klasor.isEmpty())
        kok_->grab().save(klasor + QLatin1Char('/') +
                          QString(ad).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".png"));
      for (const QString &b : denetle(kok_.get())) bulgular_[b] << ad;
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    // Under CTest each theme is a part of its own (tests/ekranlar/CMakeLists.txt):
    // a theme that no part names would never be looked at.
    if (const QString parcalar = qEnvironmentVariable("VELNORA_PARCALAR"); !parcalar.isEmpty()) {
      const QStringList adlar = parcalar.split(QLatin1Char(','));
      for (const tema::Tema &t : tema::temalar())
        QVERIFY2(adlar.contains(QStringLiteral("herSayfaCizilir:") + t.ad),
                 qPrintable(QStringLiteral("%1 teması CTest parçalarında yok").arg(t.ad)));
    }
    ortam.kur();
    kok_ = std::make_unique<YoneticiUygulamasi>();
    kok_->resize(1280, 720);
    kok_->show();
    QTRY_VERIFY_WITH_TIMEOUT(kok_->girisEkrani(), cizim_denetimi::kBekle);
    auto *g = kok_->girisEkrani();
    auto *kimlik = g->findChild<QLineEdit *>(QStringLiteral("kimlik"));
    auto *sifre = g->findChild<QLineEdit *>(QStringLiteral("sifre"));
    QVERIFY(kimlik && sifre);
    kimlik->setText(QStringLiteral("demo@velnora.test"));
    sifre->setText(QStringLiteral("demo1234"));
    QTest::keyClick(sifre, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(kapi() && kapi()->gorunum() == QLatin1String("panel") && panelBul(),
                             cizim_denetimi::kBekle);
  }

  void cleanupTestCase() {
    kok_.reset();
    ortam.bitir();
  }

  // Every page, settings tab and register tab, as drawn, once per theme (a
  // theme change restyles every widget alive, so the pages are walked in a
  // theme rather than the themes on every page). The findings of all of them
  // are reported together.
  void herSayfaCizilir_data() {
    QTest::addColumn<QString>("tema");
    for (const tema::Tema &t : tema::temalar()) QTest::newRow(qPrintable(t.ad)) << t.ad;
  }
  void herSayfaCizilir() {
    QFETCH(QString, tema);
    Panel *p = panelBul();
    QVERIFY(p);
    tema::seciliTema().ayarla(*tema::temaBul(tema));
    panel::panelSayfasi().ayarla(Sayfa::ozet);
    bulgular_.clear();
    QElapsedTimer sure;
    sure.start();
    bak(QStringLiteral("panel"));

    QList<Sayfa> sayfalar;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) sayfalar << s;
    QVERIFY2(sayfalar.size() >= 5, "menüde beklenen sayfalar yok");
    for (Sayfa s : {Sayfa::ayarlar, Sayfa::izinler, Sayfa::hesabim})
      if (!sayfalar.contains(s)) sayfalar << s;

    for (Sayfa s : sayfalar) {
      panel::panelSayfasi().ayarla(s);
      const QString anahtar = sayfalar::sayfaAnahtari(s, p->isletme());
      QTRY_VERIFY_WITH_TIMEOUT(p->sayfaGovdesi() && p->sayfaGovdesi()->objectName() == anahtar,
                               cizim_denetimi::kBekle);
      bak(sayfaAdi(s));
      if (auto *kasa = p->sayfaGovdesi()->findChild<RestoranKasa *>()) {
        // the register's own tabs; "Masalar" opens a menu, not a view
        for (const char *sekme : {"yeni", "rezerve", "mutfak", "acik"}) {
          auto *b = kasa->findChild<QPushButton *>(QStringLiteral("sekme_") + QLatin1String(sekme));
          QVERIFY(b);
          b->click();
          bak(sayfaAdi(s) + QStringLiteral("/") + QLatin1String(sekme));
        }
      }
      if (s != Sayfa::ayarlar) continue;
      auto *ayar = qobject_cast<AyarlarSayfasi *>(p->sayfaGovdesi());
      QVERIFY(ayar);
      for (const ayarlar::Sekme &sekme : ayarlar::sekmeler()) {
        ayar->_sekmeSec(sekme.anahtar);
        QCOMPARE(ayar->gecerliSekme(), sekme.anahtar);
        bak(QStringLiteral("ayarlar/") + sekme.anahtar);
      }
    }
    qInfo("%s: %lld ms", qPrintable(tema), sure.elapsed());
    for (auto it = bulgular_.cbegin(); it != bulgular_.cend(); ++it)
      qWarning("%s — %s%s", qPrintable(it.key()), qPrintable(it.value().first()),
               it.value().size() > 1 ? qPrintable(QStringLiteral(" (+%1)").arg(it.value().size() - 1)) : "");
    QVERIFY2(bulgular_.isEmpty(), qPrintable(QStringLiteral("%1 çizim bulgusu").arg(bulgular_.size())));
  }
};

QTEST_MAIN(TstCizim)
#include "tst_cizim.moc"
