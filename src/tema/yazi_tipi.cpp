#include "tema/yazi_tipi.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

namespace yazi_tipi {

QString emojiAilesi() { return QStringLiteral("Noto Color Emoji"); }

void kur() {
  static bool kuruldu = false;
  if (kuruldu) return;
  kuruldu = true;
  // The substitute stands behind the family the application font really is.
  // Asked by a generic name that no installed font carries ("Sans Serif" on
  // a desktop without a theme of its own), the family would be matched to
  // its substitute itself: every font made from it later (a screen's own
  // size or weight) would be the emoji font, whose digits and spaces then
  // stood wide apart between letters drawn from the text font.
  QFont uygulama = QGuiApplication::font();
  const QString aile = QFontInfo(uygulama).family();
  if (aile.isEmpty()) return;
  if (uygulama.family() != aile) {
    uygulama.setFamily(aile);
    QGuiApplication::setFont(uygulama);
  }
  if (!QFont::substitutes(aile).contains(emojiAilesi(), Qt::CaseInsensitive))
    QFont::insertSubstitution(aile, emojiAilesi());
}

bool cizilir(const QFont &yazi, char32_t c) {
  const QChar::Category tur = QChar::category(c);
  if (tur == QChar::Other_Format || tur == QChar::Other_Control || tur == QChar::Separator_Space ||
      tur == QChar::Separator_Line || tur == QChar::Separator_Paragraph)
    return true;
  // variation selectors (text or emoji presentation)
  if ((c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) return true;
  if (QFontMetrics(yazi).inFontUcs4(c)) return true;
  QFont emoji(emojiAilesi());
  if (yazi.pixelSize() > 0)
    emoji.setPixelSize(yazi.pixelSize());
  else
    emoji.setPointSizeF(yazi.pointSizeF());
  return QFontInfo(emoji).family() == emojiAilesi() && QFontMetrics(emoji).inFontUcs4(c);
}

QString yedekli(const QString &metin, const QString &yedek) {
  const QFont yazi = QGuiApplication::font();
  for (const char32_t c : metin.toUcs4())
    if (!cizilir(yazi, c)) return yedek;
  return metin;
}

}  // namespace yazi_tipi
