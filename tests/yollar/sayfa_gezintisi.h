// The walk over a demo account that the roads share: signed in through the
// sign-in screen, every page of its menu and each of a page's tabs opened in
// turn once the reads before are answered, and every text a person reads on
// screen (labels, buttons, the cells of item views).
#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <functional>

#include "yol_ortami.h"

// The text a person reads in a label: rich text as it is drawn.
inline QString okunanMetin(const QLabel *l) {
  const QString t = l->text();
  const bool zengin =
      l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
  return zengin ? QTextDocumentFragment::fromHtml(t).toPlainText() : t;
}

// Every text on screen under `kok`.
inline QStringList gorunenMetinler(QWidget *kok) {
  QStringList l;
  if (!kok) return l;
  const auto gorunur = [kok](QWidget *w) { return w->isVisibleTo(kok->window()) && w->isVisible(); };
  for (QLabel *e : kok->findChildren<QLabel *>())
    if (gorunur(e) && !e->text().isEmpty()) l << okunanMetin(e);
  for (QAbstractButton *b : kok->findChildren<QAbstractButton *>())
    if (gorunur(b) && !b->text().isEmpty()) l << b->text();
  for (QAbstractItemView *v : kok->findChildren<QAbstractItemView *>()) {
    if (!gorunur(v) || !v->model()) continue;
    QAbstractItemModel *m = v->model();
    for (int r = 0; r < std::min(m->rowCount(), 500); ++r)
      for (int c = 0; c < std::min(m->columnCount(), 40); ++c) {
        const QString t = m->data(m->index(r, c), Qt::DisplayRole).toString();
        if (!t.isEmpty()) l << t;
      }
  }
  return l;
}

class GezenYolTesti : public YolTesti {
 protected:
  // The tab buttons of the page body (named "sekme:…" or "sekme_…").
  static QStringList sekmeAdlari(QWidget *govde) {
    QStringList l;
    static const QRegularExpression ad(QStringLiteral("^sekme[:_].+"));
    for (QPushButton *b : govde->findChildren<QPushButton *>(ad))
      if (b->isVisible() && b->isEnabled() && !l.contains(b->objectName())) l << b->objectName();
    return l;
  }

  // Every page of the account's menu and each of a page's tabs, opened in
  // turn once signed in; `bak` names the faults at each, given where it is
  // ("panel", a page's name, "page › tab").
  QStringList herSayfada(const QString &email, const QString &sifre,
                         const std::function<QStringList(const QString &)> &bak) {
    QStringList hatali;
    hesabaGir(email, sifre);
    Panel *p = panelBul();
    if (!p || !bekleYanitlar(kBekle)) return {email + QStringLiteral(": panel açılmadı")};
    QList<Sayfa> sayfalar;
    for (Sayfa s : panel::tumSayfalar())
      if (p->solSutun()->findChild<QPushButton *>(QStringLiteral("menu:") + panel::webYolu(s))) sayfalar << s;
    // A business's menu also reaches the settings (its card) and the account
    // (its foot); the headquarters' menu has its own.
    if (p->findChild<QWidget *>(QStringLiteral("isletmeKarti")))
      for (Sayfa s : {Sayfa::ayarlar, Sayfa::hesabim})
        if (!sayfalar.contains(s)) sayfalar << s;
    hatali << bak(QStringLiteral("panel"));
    // The headquarters' menu: its tabs, each a body of its own ("merkez-…"),
    // and the tabs within them.
    QStringList merkezSekmeleri;
    for (QPushButton *b : p->solSutun()->findChildren<QPushButton *>())
      if (b->objectName().startsWith(QLatin1String("sekme:")) && b->isVisible() && b->isEnabled() &&
          !merkezSekmeleri.contains(b->objectName()))
        merkezSekmeleri << b->objectName();
    for (const QString &sekme : std::as_const(merkezSekmeleri)) {
      Panel *pp = panelBul();
      QPushButton *b = pp ? gorunenDugme(pp->solSutun(), sekme) : nullptr;
      if (!b) continue;
      b->click();
      const QString ad = QStringLiteral("merkez-") + sekme.mid(6);
      const QString yer = QStringLiteral("Merkez › ") + sekme.mid(6);
      if (!bekleKosul([&] { return pp->sayfaGovdesi() && pp->sayfaGovdesi()->objectName() == ad; }, kBekle) ||
          !bekleYanitlar(kBekle)) {
        hatali << yer + QStringLiteral(": açılmadı");
        continue;
      }
      hatali << bak(yer);
      for (const QString &ic : sekmeAdlari(pp->sayfaGovdesi())) {
        QPointer<QWidget> g = pp->sayfaGovdesi();
        QPushButton *ib = g ? gorunenDugme(g, ic) : nullptr;
        if (!ib) continue;
        ib->click();
        if (!bekleYanitlar(kBekle))
          hatali << yer + QStringLiteral(" › ") + ic + QStringLiteral(": durulmadı");
        hatali << bak(yer + QStringLiteral(" › ") + ic);
      }
    }
    for (Sayfa s : std::as_const(sayfalar)) {
      QPointer<QWidget> govde = sayfaAc(s);
      if (!govde || !bekleYanitlar(kBekle) || !panelBul() || !panelBul()->sayfaGovdesi()) {
        hatali << sayfaAdi(s) + QStringLiteral(": açılmadı");
        continue;
      }
      hatali << bak(sayfaAdi(s));
      // The body as it is now: a page may put a new one in place while it reads.
      for (const QString &sekme : sekmeAdlari(panelBul()->sayfaGovdesi())) {
        QPointer<QWidget> g = panelBul()->sayfaGovdesi();
        if (!g) break;
        QPushButton *b = gorunenDugme(g, sekme);
        if (!b) continue;
        b->click();
        if (!bekleYanitlar(kBekle))
          hatali << sayfaAdi(s) + QStringLiteral(" › ") + sekme + QStringLiteral(": durulmadı");
        hatali << bak(sayfaAdi(s) + QStringLiteral(" › ") + sekme);
      }
    }
    hatali.removeDuplicates();
    return hatali;
  }

  // One row per demo account, named by the part of its address before "@"
  // (with `on` in front), as the CTest parts name them.
  static void hesaplar(const QString &on = {}) {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sifre");
    const Json demo = BaslangicOrtami::demoSenaryosu();
    for (const Json &k : demo["kullanicilar"]) {
      const QString email = json::metin(k.value("email", Json()));
      const QString sifre = json::metin(k.value("sifre", Json()));
      if (email.isEmpty() || sifre.isEmpty()) continue;
      QTest::newRow(qPrintable(on + email.section(u'@', 0, 0))) << email << sifre;
    }
  }
};
