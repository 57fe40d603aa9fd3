/*
 * Picks dot colours: journal kinds by exact word, event colours by reading their hex text, each
 * with a fallback.
 */
#include "tema/hareket_renkleri.h"

#include "tema/tema.h"

namespace hareket_renkleri {

QColor islemRengi(const QString &islem) {
  if (islem == u"ekle") return tema::renk(tema::Rol::basariVurgu);
  if (islem == u"degistir") return QColor::fromRgba(0xFF2563EB);
  if (islem == u"sil") return tema::renk(tema::Rol::hata);
  return tema::renk(tema::Rol::metinIkincil);
}

QColor olayRengi(const QString &renk) {
  constexpr QRgb varsayilan = 0xFF1565C0;
  if (renk.isEmpty()) return QColor::fromRgba(varsayilan);
  QString s = renk;
  if (s.startsWith(u'#')) s.remove(0, 1);
  // Six digits carry no alpha and would read as fully transparent, so "#1565C0" becomes
  // "FF1565C0".
  if (s.size() == 6) s.prepend(QStringLiteral("FF"));
  bool tamam = false;
  const qulonglong d = s.toULongLong(&tamam, 16);
  // A lone "#" leaves nothing to read, and more than 32 bits cannot fit a QRgb.
  if (!tamam || s.isEmpty() || d > 0xFFFFFFFFull) return QColor::fromRgba(varsayilan);
  return QColor::fromRgba(QRgb(d));
}

}  // namespace hareket_renkleri
