/*
 * Looks up a model code in a fixed table, built on the first call, and returns its colour or an
 * invalid one.
 */
#include "tema/yz_renkleri.h"

#include <QHash>

namespace yz_renkleri {
QColor modelRengi(const QString &kod) {
  static const QHash<QString, QRgb> t = {
      {QStringLiteral("chatgpt"), 0x18181B},  {QStringLiteral("gemini"), 0x2563EB},
      {QStringLiteral("claude"), 0xEA580C},   {QStringLiteral("grok"), 0x3F3F46},
      {QStringLiteral("deepseek"), 0x4F46E5}, {QStringLiteral("llama"), 0x0284C7},
      {QStringLiteral("mistral"), 0xF59E0B},  {QStringLiteral("qwen"), 0x9333EA},
      {QStringLiteral("kimi"), 0x1E293B},     {QStringLiteral("glm"), 0x0D9488},
  };
  // The match is exact, so "Claude" with a capital letter finds nothing.
  const auto it = t.constFind(kod);
  if (it == t.constEnd()) return QColor();
  return QColor::fromRgb(*it);
}
}  // namespace yz_renkleri
