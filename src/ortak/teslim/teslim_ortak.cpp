/*
 * Gives the delivery screens their shared value readers and their themed labels. Both readers pass
 * straight to teslim_degeri, so the parsing rules live there; both label makers build a QLabel
 * under the caller's parent and colour it through ogeler::rol.
 */
#include "ortak/teslim/teslim_ortak.h"

#include <QLabel>
#include <QRegularExpression>
#include <QString>
#include <cmath>

#include "ortak/ogeler/rol.h"
#include "veri/teslim_degeri.h"

namespace teslim_ortak {

Json sayi(const Json &deger) { return teslim_degeri::sayi(deger); }

QString yazi(const Json &deger) { return teslim_degeri::yazi(deger); }

QWidget *hataKutusu(const QString &mesaj, QWidget *ust) {
  auto *k = new QLabel(mesaj, ust);
  k->setObjectName(QStringLiteral("hataKutusu"));
  k->setWordWrap(true);
  // Plain text keeps a message that holds "<" or "&" from being read as markup.
  k->setTextFormat(Qt::PlainText);
  k->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  ogeler::rol(k, ogeler::Rol::hataKutusu,
              QStringLiteral("font-size:13px;padding:8px 12px;border-radius:6px;"));
  return k;
}

QLabel *rolluYazi(const QString &metin, ogeler::Rol r, QWidget *ust, const QString &olcu) {
  auto *l = new QLabel(metin, ust);
  if (olcu.isEmpty())
    ogeler::rol(l, r);
  else
    ogeler::rol(l, r, olcu);
  return l;
}

}  // namespace teslim_ortak
