/*
 * Turns typed numbers and instants into values and texts, and builds the plain widgets of the
 * listing screens: titled card, small button, field and notice. The functions share no state and
 * can be called in any order. A widget belongs to the parent given in `ust`; without one, the
 * caller has to place or delete what it gets back.
 */
#include "ortak/teslim/teslim_ilan_ayarlari.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ortak/ogeler/rol.h"
#include "ortak/teslim/teslim_ortak.h"
#include "tema/tema.h"
#include "zemvar/metin.h"
#include "zemvar/para.h"

using ogeler::Rol;

namespace teslim_ilan_ayarlari {

QString ikiH(qint64 sayi) { return metin::ikiHane(sayi); }

Json sayiGirdi(const QString &metin) {
  QString t = metin.trimmed();
  // Blank input ends here as null, so a field left empty stays distinct from a typed "0".
  if (t.isEmpty()) return nullptr;
  // All commas change, so "50,5" is read as "50.5", while "1.234,50" becomes "1.234.50", which is
  // no number.
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return teslim_ortak::sayi(json::ss(t));
}

QString saat(double ms) {
  // NaN and the infinities are sorted out before the whole part is taken; whatever gives no whole
  // part falls back to 0 and shows the epoch in local time.
  const std::optional<qint64> t = std::isfinite(ms) ? json::tamKisim(ms) : std::nullopt;
  const QDateTime z = QDateTime::fromMSecsSinceEpoch(t.value_or(0)).toLocalTime();
  return ikiH(z.date().day()) + QLatin1Char('.') + ikiH(z.date().month()) + QLatin1Char(' ') +
         ikiH(z.time().hour()) + QLatin1Char(':') + ikiH(z.time().minute());
}

QWidget *bolum(const QString &baslik, const QList<QWidget *> &cocuklar, QWidget *ust) {
  auto *k = new QFrame(ust);
  k->setObjectName(QStringLiteral("ilanBolumu"));
  ogeler::rol(k, Rol::kart, QStringLiteral("border-radius:12px;"));
  auto *dz = new QVBoxLayout(k);
  dz->setContentsMargins(16, 16, 16, 16);
  dz->setSpacing(8);
  auto *b = new QLabel(baslik, k);
  b->setObjectName(QStringLiteral("bolumBasligi"));
  ogeler::rol(b, Rol::metin, QStringLiteral("font-size:14px;font-weight:600;"));
  dz->addWidget(b);
  for (QWidget *c : cocuklar) {
    // The card takes over each child and deletes it with itself; the entries must not be null.
    c->setParent(k);
    dz->addWidget(c);
  }
  return k;
}

QPushButton *kucukDugme(const QString &metin, std::function<void()> eylem, std::optional<QColor> renk,
                        QWidget *ust) {
  auto *b = new QPushButton(metin, ust);
  b->setMinimumHeight(30);
  b->setCursor(Qt::PointingHandCursor);
  const QString olcu = QStringLiteral("font-size:12px;padding:0 10px;min-height:30px;");
  if (renk) {
    // The disabled fill is the same colour at alpha 110 of 255, about 43 %.
    QColor soluk = *renk;
    soluk.setAlpha(110);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:6px;%3}"
                                    "QPushButton:disabled{background:%4;}")
                         .arg(tema::css(*renk), tema::css(tema::Rol::markaUstu), olcu, tema::css(soluk)));
  } else {
    ogeler::rol(b, Rol::birincil, olcu);
  }
  // Tested before the move below, after which `eylem` can no longer be relied on.
  b->setEnabled(static_cast<bool>(eylem));
  // The button is also the context object, so the connection and the stored action end with it.
  if (eylem) QObject::connect(b, &QPushButton::clicked, b, [e = std::move(eylem)] { e(); });
  return b;
}

QLineEdit *girdi(int en, const QString &ipucu, bool kalin, QWidget *ust) {
  auto *g = new QLineEdit(ust);
  g->setFixedWidth(en);
  g->setPlaceholderText(ipucu);
  QFont f = kalin ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : g->font();
  f.setPixelSize(13);
  g->setFont(f);
  g->setTextMargins(2, 0, 2, 0);
  return g;
}

QLabel *bilgiKutusu(const QString &mesaj, QWidget *ust) {
  auto *k = new QLabel(mesaj, ust);
  k->setObjectName(QStringLiteral("bilgiKutusu"));
  k->setWordWrap(true);
  // Plain text keeps markup characters in a message visible as typed.
  k->setTextFormat(Qt::PlainText);
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ogeler::rol(k, Rol::basariKutusu, QStringLiteral("font-size:13px;padding:8px 12px;border-radius:6px;"));
  return k;
}

}  // namespace teslim_ilan_ayarlari
