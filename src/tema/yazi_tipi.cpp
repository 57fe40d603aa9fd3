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
  const QFont uygulama = QGuiApplication::font();
  QStringList aileler{uygulama.family(), QFontInfo(uygulama).family()};
  aileler.removeDuplicates();
  for (const QString &aile : aileler)
    if (!aile.isEmpty() && !QFont::substitutes(aile).contains(emojiAilesi(), Qt::CaseInsensitive))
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
