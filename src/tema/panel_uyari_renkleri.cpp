/*
 * Holds a fixed colour table and fills style sheet templates from it. stilVer() passes its
 * template to stil(), which finds each "$" name by regular expression, looks it up in the table
 * and writes the colour as style sheet text. The table and the expression are built on first use
 * and shared by later calls; nothing here depends on the selected theme.
 */
#include "tema/panel_uyari_renkleri.h"

#include <QHash>
#include <QRegularExpression>
#include <QWidget>

namespace panel_uyari_renkleri {

namespace {

const QHash<QString, QColor> &panelUyariRenkleri() {
  // Names hold ASCII letters only, because stil() matches no other characters: a name with a digit
  // would be cut short before it.
  static const QHash<QString, QColor> t{
      {QStringLiteral("amberZemin"), QColor(0xFF, 0xFB, 0xEB)},
      {QStringLiteral("amberKenar"), QColor(0xFB, 0xBF, 0x24)},
      {QStringLiteral("amberMetin"), QColor(0x92, 0x40, 0x0E)},
      {QStringLiteral("amber"), QColor(0xF5, 0x9E, 0x0B)},
      {QStringLiteral("amberDugme"), QColor(0xD9, 0x77, 0x06)},
      {QStringLiteral("bantZemin"), QColor(0xFE, 0xF3, 0xC7)},
      {QStringLiteral("bantMetin"), QColor(0x78, 0x35, 0x0F)},
      {QStringLiteral("kirmizi"), QColor(0xDC, 0x26, 0x26)},
      {QStringLiteral("koyu"), QColor(0x18, 0x18, 0x1B)},
      {QStringLiteral("griKoyu"), QColor(0x52, 0x52, 0x5B)},
      {QStringLiteral("griMetin"), QColor(0x3F, 0x3F, 0x46)},
      {QStringLiteral("gri"), QColor(0x71, 0x71, 0x7A)},
      {QStringLiteral("griKenar"), QColor(0xE4, 0xE4, 0xE7)},
      {QStringLiteral("griPasif"), QColor(0xA1, 0xA1, 0xAA)},
      {QStringLiteral("acilZemin"), QColor(0x7F, 0x1D, 0x1D)},
      {QStringLiteral("acilKart"), QColor(69, 10, 10, 180)},
      {QStringLiteral("acilKenar"), QColor(255, 255, 255, 220)},
      {QStringLiteral("acilMetin"), QColor(0xB9, 0x1C, 0x1C)},
      {QStringLiteral("beyaz"), QColor(255, 255, 255)},
      {QStringLiteral("beyazSaydam"), QColor(255, 255, 255, 60)},
      {QStringLiteral("beyazNot"), QColor(255, 255, 255, 204)},
      {QStringLiteral("rezZemin"), QColor(0xEF, 0xF6, 0xFF)},
      {QStringLiteral("rezKenar"), QColor(0x7D, 0xD3, 0xFC)},
      {QStringLiteral("rezMetin"), QColor(0x1E, 0x3A, 0x8A)},
      {QStringLiteral("rezDugme"), QColor(0x02, 0x84, 0xC7)},
      {QStringLiteral("karartma"), QColor(0, 0, 0, 77)},
      {QStringLiteral("golge"), QColor(0, 0, 0, 90)},
      {QStringLiteral("golgeAcik"), QColor(0, 0, 0, 50)},
      {QStringLiteral("saydam"), QColor(0, 0, 0, 0)},
  };
  return t;
}

QString panelUyariCss(const QColor &c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  // Alpha stays on the 0 to 255 scale: "beyazSaydam" gives "rgba(255,255,255,60)".
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

}  // namespace

QColor renk(const QString &ad) { return panelUyariRenkleri().value(ad, QColor(0, 0, 0)); }

QString stil(const QString &sablon) {
  static const QRegularExpression ad(QStringLiteral("\\$([A-Za-z]+)"));
  QString s;
  qsizetype son = 0;
  for (auto it = ad.globalMatch(sablon); it.hasNext();) {
    const auto m = it.next();
    // Copies the plain text since the previous match; son is the end of that match, 0 at the
    // start.
    s += sablon.mid(son, m.capturedStart() - son);
    const QString a = m.captured(1);
    // Checked first because renk() answers black for an unknown name; "$yok" goes through
    // unchanged, with its "$".
    s += panelUyariRenkleri().contains(a) ? panelUyariCss(renk(a)) : m.captured(0);
    son = m.capturedEnd();
  }
  // The rest after the last match, or the whole template when nothing matched.
  s += sablon.mid(son);
  return s;
}

void stilVer(QWidget *w, const QString &sablon) {
  const QString s = stil(sablon);
  if (w->styleSheet() != s) w->setStyleSheet(s);  // the same sheet again would only polish anew
}

}  // namespace panel_uyari_renkleri
