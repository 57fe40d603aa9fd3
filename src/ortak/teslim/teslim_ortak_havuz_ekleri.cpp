/*
 * Builds the widgets that the pool screens are laid out from and styles them through ogeler::rol.
 * Pieces may be made without a parent, since adding them to a box or a list hands them to that
 * widget's layout and so to Qt's ownership. A widget that should fill the width carries the
 * property "genis", which kutu reads once while placing its children, so it has to be set before
 * that call.
 */
#include "ortak/teslim/teslim_ortak_havuz_ekleri.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "ortak/ogeler/bilesenler.h"

using ogeler::Rol;

namespace teslim_ortak_havuz {

QWidget *kutu(const std::vector<QWidget *> &cocuklar, QWidget *ust) {
  auto *k = new QFrame(ust);
  ogeler::rol(k, Rol::kart, QStringLiteral("border-radius:10px;"));
  auto *d = new QVBoxLayout(k);
  d->setContentsMargins(14, 12, 14, 12);
  d->setSpacing(8);
  // Texts take the full width (a wrapped label needs it to find its
  // height); buttons and tags keep their own size at the left.
  for (QWidget *c : cocuklar)
    if (c) d->addWidget(c, 0, qobject_cast<QLabel *>(c) ? Qt::Alignment() : Qt::AlignLeft);
  // full-width children (lists, rows) stretch
  for (int i = 0; i < d->count(); ++i)
    if (auto *w = d->itemAt(i)->widget(); w && w->property("genis").toBool()) d->itemAt(i)->setAlignment({});
  return k;
}

// The title is made without a parent and adopted by kutu. The box marks itself "genis", so it also
// stretches when it is put inside another box.
QWidget *baslikliKutu(const QString &baslik, const std::vector<QWidget *> &cocuklar, QWidget *ust) {
  std::vector<QWidget *> l;
  if (!baslik.isEmpty()) l.push_back(yazi(baslik, nullptr, Rol::metin, 14, true));
  l.insert(l.end(), cocuklar.begin(), cocuklar.end());
  auto *k = kutu(l, ust);
  k->setProperty("genis", true);
  return k;
}

QWidget *liste(const std::vector<QWidget *> &satirlar, QWidget *ust, bool kartZemini) {
  auto *l = new QFrame(ust);
  ogeler::rol(l, kartZemini ? Rol::kart : Rol::zemin, QStringLiteral("border-radius:8px;"));
  l->setProperty("genis", true);
  auto *d = new QVBoxLayout(l);
  d->setContentsMargins(10, 6, 10, 6);
  d->setSpacing(6);
  bool ilk = true;
  for (QWidget *s : satirlar) {
    // Null rows are skipped before ilk is read, so they leave no stray divider: null, A, B gives
    // A, one divider, B.
    if (!s) continue;
    if (!ilk) {
      auto *cizgi = new QFrame(l);
      cizgi->setFrameShape(QFrame::HLine);
      cizgi->setFrameShadow(QFrame::Plain);
      ogeler::rol(cizgi, Rol::kart, QStringLiteral("max-height:1px;border-width:1px 0 0 0;"));
      d->addWidget(cizgi);
    }
    ilk = false;
    d->addWidget(s);
  }
  return l;
}

QLabel *etiket(const QString &metin, Rol rol, QWidget *ust, bool kalin) {
  auto *e = new QLabel(metin, ust);
  ogeler::rol(e, rol,
              QStringLiteral("font-size:12px;padding:1px 7px;border-radius:8px;") +
                  (kalin ? QStringLiteral("font-weight:600;") : QString()));
  e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return e;
}

QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, QWidget *ust, bool dolu,
                        bool tehlikeli) {
  auto *b = new QPushButton(metin, ust);
  // dolu is tested first, so a button asked to be both filled and dangerous gets the filled look.
  ogeler::rol(b,
              dolu        ? Rol::birincil
              : tehlikeli ? Rol::tehlikeCizgi
                          : Rol::sessiz,
              QStringLiteral("font-size:12px;padding:3px 10px;min-height:20px;"));
  b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The button owns the action, and an empty function is allowed: the click then does nothing.
  QObject::connect(b, &QPushButton::clicked, b, [eylem = std::move(eylem)] {
    if (eylem) eylem();
  });
  return b;
}

QLabel *kategoriEtiketi(const QString &kategori, QWidget *ust) {
  if (kategori == QLatin1String("siparis"))
    return etiket(QStringLiteral("Restoran / market"), Rol::uyariKutusu, ust, true);
  if (kategori == QLatin1String("kargo")) return etiket(QStringLiteral("Kargo"), Rol::bilgiKutusu, ust, true);
  // Callers must test for null, as sartFormu does before adding the tag to its row.
  return nullptr;
}

Cerceve pencereCercevesi(QDialog *pencere, QLabel *baslik, const QString &ipucu, int aralik) {
  auto *dis = new QVBoxLayout(pencere);
  dis->setContentsMargins(0, 0, 0, 0);
  Cerceve c;
  c.kaydir = bilesenler::kaydirmaAlani(pencere);
  dis->addWidget(c.kaydir);
  // Made without a parent: the caller's QScrollArea::setWidget takes it over, and until then
  // nothing else owns it.
  c.ic = new QWidget;
  c.duzen = new QVBoxLayout(c.ic);
  c.duzen->setContentsMargins(16, 16, 16, 16);
  c.duzen->setSpacing(aralik);
  auto *bas = new QHBoxLayout;
  baslik->setParent(c.ic);
  bas->addWidget(baslik, 1);
  auto *kapat = new QToolButton(c.ic);
  kapat->setText(QStringLiteral("✕"));
  kapat->setObjectName(QStringLiteral("kapat"));
  kapat->setToolTip(ipucu);
  ogeler::rol(kapat, Rol::duz);
  QObject::connect(kapat, &QToolButton::clicked, pencere, &QDialog::reject);
  bas->addWidget(kapat);
  c.duzen->addLayout(bas);
  return c;
}

QLabel *yazi(const QString &metin, QWidget *ust, Rol rol, int px, bool kalin) {
  auto *e = new QLabel(metin, ust);
  e->setWordWrap(true);
  // QLabel would otherwise guess the format, and a business name with tags in it would be drawn as
  // markup.
  e->setTextFormat(Qt::PlainText);
  ogeler::rol(
      e, rol,
      QStringLiteral("font-size:%1px;").arg(px) + (kalin ? QStringLiteral("font-weight:600;") : QString()));
  return e;
}

}  // namespace teslim_ortak_havuz
