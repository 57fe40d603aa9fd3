/*
 * Makes badges in two ways: Rozet takes its colours from a role in the application sheet, while
 * paletRozeti writes the given colours into the label's own sheet.
 */
#include "ortak/ogeler/rozet.h"

#include "tema/tema.h"

namespace ogeler {

Rozet::Rozet(const QString &metin, Rol rol, bool hap, QWidget *ust) : QLabel(metin, ust) {
  setObjectName(QStringLiteral("rozet"));
  setTextFormat(Qt::PlainText);
  // Sizes only, and for the badge itself whatever name a screen gives it.
  ogeler::rol(this, rol,
              QStringLiteral("font-size:@yaziKucuk;padding:@boslukInce @boslukAra;border-radius:%1px;")
                  .arg(hap ? 20 : 4));
}

QLabel *paletRozeti(const QString &metin, const QColor &zemin, const QColor &yazi, QWidget *ust,
                    const QString &ek) {
  auto *l = new QLabel(metin, ust);
  l->setObjectName(QStringLiteral("rozet"));
  l->setTextFormat(Qt::PlainText);
  // `ek` is joined on after tema::stil has filled in the "@" sizes, so it must bring plain values
  // such as "margin-left:6px;".
  l->setStyleSheet(tema::stil(QStringLiteral("background:%1;color:%2;border-radius:10px;font-size:@yaziKucuk;"
                                             "padding:@boslukKil @boslukAra;")
                                  .arg(tema::css(zemin), tema::css(yazi))) +
                   ek);
  // Keeps a layout from stretching the coloured ground beyond the text.
  l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  return l;
}

}  // namespace ogeler
