#include "tema/hareket_renkleri.h"

namespace hareket_renkleri {

QColor islemRengi(const QString &islem) {
  if (islem == u"ekle") return QColor::fromRgba(0xFF059669);
  if (islem == u"degistir") return QColor::fromRgba(0xFF2563EB);
  if (islem == u"sil") return QColor::fromRgba(0xFFDC2626);
  return QColor::fromRgba(0xFF71717A);
}

QColor olayRengi(const QString &renk) {
  constexpr QRgb varsayilan = 0xFF1565C0;
  QString s = renk.isEmpty() ? QStringLiteral("#1565C0") : renk;
  if (s.startsWith(u'#')) s.remove(0, 1);
  if (s.size() == 6) s.prepend(QStringLiteral("FF"));
  bool tamam = false;
  const qulonglong d = s.toULongLong(&tamam, 16);
  if (!tamam || s.isEmpty() || d > 0xFFFFFFFFull) return QColor::fromRgba(varsayilan);
  return QColor::fromRgba(QRgb(d));
}

}  // namespace hareket_renkleri
