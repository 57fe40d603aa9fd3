/*
 * Builds the labels, cards and result lines of the settings boxes and reads their side data
 * quietly. Every label comes from the first yazi, which the role overload, kart and sonuclar reach
 * in turn. A redraw runs temizle and then golgeliKart on the same body, in that order, because a
 * widget accepts a new layout only after its old one is gone. The two coroutines turn a failed
 * read into nullopt.
 */
#include "ortak/ogeler/ayar_ortak.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "ortak/ogeler/kart.h"
#include "ortak/ogeler/renk.h"
#include "ortak/ogeler/rol.h"
#include "tema/olcek.h"
#include "veri/urunler.h"
#include "zemvar/deger.h"

namespace ayar_ortak {

QString metni(const Json &d) { return deger::metinHali(d); }

QLabel *yazi(const QString &metin, QWidget *ust, const QString &stil, const QString &ad,
             Qt::TextFormat bicim) {
  auto *l = new QLabel(metin, ust);
  l->setTextFormat(bicim);
  l->setWordWrap(true);
  if (!stil.isEmpty()) renk::stilVer(l, stil);
  if (!ad.isEmpty()) l->setObjectName(ad);
  return l;
}

QLabel *yazi(const QString &metin, QWidget *ust, YaziRolu rol, const QString &olcu, const QString &ad,
             Qt::TextFormat bicim) {
  // The empty QString selects the overload above and sets no sheet there, leaving the styling to
  // the role.
  QLabel *l = yazi(metin, ust, QString(), ad, bicim);
  if (olcu.isEmpty())
    ogeler::rol(l, rol.rol);
  else
    ogeler::rol(l, rol.rol, olcu);
  return l;
}

QFrame *kart(const QString &baslik, QWidget *ust, QVBoxLayout **icerik, int icBosluk, int aralik) {
  auto *k = new Kart({QString(), nullptr, {}, icBosluk, aralik}, ust);
  QVBoxLayout *y = k->duzen();
  // The title wraps in a narrow card, so it is a label of its own rather
  // than the card's one-line title row.
  if (!baslik.isEmpty()) {
    auto *b = yazi(baslik, k, QStringLiteral("font-size:@yaziBaslik;font-weight:bold;"),
                   QStringLiteral("kartBasligi"));
    y->addWidget(b);
    // With aralik 0 the title gets its gap here; the default 6 adds nothing extra.
    if (aralik == 0) y->addSpacing(tema::px(tema::Bosluk::ara));
  }
  if (icerik) *icerik = y;
  return k;
}

QFrame *cizgi(QWidget *ust) {
  auto *c = new QFrame(ust);
  c->setFrameShape(QFrame::HLine);
  ogeler::rol(c, ogeler::Rol::kenarCizgisi);
  return c;
}

void sonuclar(QVBoxLayout *duzen, QWidget *ust, const QString &basari, const QString &hata) {
  if (!basari.isEmpty())
    duzen->addWidget(yazi(basari, ust, ogeler::Rol::basari, {}, QStringLiteral("basari")));
  if (!hata.isEmpty()) duzen->addWidget(yazi(hata, ust, ogeler::Rol::hata, {}, QStringLiteral("hata")));
}

void temizle(QWidget *govde) {
  for (QObject *c : govde->children())
    if (auto *w = qobject_cast<QWidget *>(c)) {
      w->hide();
      w->setObjectName(QString());
      for (auto *ic : w->findChildren<QWidget *>()) ic->setObjectName(QString());
      w->deleteLater();
    }
  // The loop skips the layout, which is a child but no widget; it is deleted at once so that
  // golgeliKart can install another.
  delete govde->layout();
}

GolgeliKart *golgeliKart(QWidget *govde) {
  auto *dis = new QVBoxLayout(govde);
  dis->setContentsMargins(0, 0, 0, 0);
  auto *kart = new GolgeliKart({}, 12, 20, 12, govde);
  dis->addWidget(kart);
  return kart;
}

// kod is taken by value so that it lives in the coroutine's frame across the wait.
QCoro::Task<std::optional<Json>> sessizKatalog(QString kod) {
  Json c;
  try {
    c = co_await ::urunler::katalog(kod);
  } catch (...) {
    // A side view's read: the caller keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
  // An empty list still counts as an answer; null or an object gives nullopt.
  if (!c.is_array()) co_return std::nullopt;
  co_return c;
}

QCoro::Task<std::optional<IsletmeProfili>> sessizProfil(QString kod) {
  try {
    // Awaited inside the try, so that an exception from the read lands in this catch.
    co_return co_await isletme_profili::oku(kod);
  } catch (...) {
    // A side view's read: the caller keeps what it shows and reports nothing.
    co_return std::nullopt;
  }
}

}  // namespace ayar_ortak
