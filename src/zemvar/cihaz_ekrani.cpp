/*
 * Holds a fixed table of sales-button keys with their Turkish display names and uses it to turn
 * permission notes inside a text into readable wording. The rewriter scans the text with one
 * regular expression, looks up each captured key in the table and copies everything else through.
 * The table is built on first use and does not change afterwards.
 */
#include "zemvar/cihaz_ekrani.h"

#include <QRegularExpression>

namespace cihaz_ekrani {

const QList<SatisDugmesi> &satisDugmeleri() {
  static const QList<SatisDugmesi> liste = {
      {QStringLiteral("sSiparisGir"), QStringLiteral("Sipariş girme (masaya / havuza / gel-al)")},
      {QStringLiteral("sSatis"), QStringLiteral("Kasa satışı (Nakit / Kart)")},
      {QStringLiteral("sOdeme"), QStringLiteral("Ödeme al")},
      {QStringLiteral("sIndirim"), QStringLiteral("İndirim")},
      {QStringLiteral("sIkram"), QStringLiteral("İkram")},
      {QStringLiteral("sSil"), QStringLiteral("Sipariş silme / iptal")},
      {QStringLiteral("sCekmece"), QStringLiteral("Para çekmecesi aç")},
      {QStringLiteral("sFis"), QStringLiteral("Fiş yazdırma")},
  };
  return liste;
}

std::optional<QString> dugmeAdi(const QString &anahtar) {
  for (const auto &d : satisDugmeleri())
    if (d.anahtar == anahtar) return d.ad;
  return std::nullopt;
}

QString dugmeAdlariniYaz(const QString &metin) {
  // The key is ASCII letters, digits and underscores, as the backend writes it.
  static const QRegularExpression not_(QStringLiteral(" ?\\(düğme yetkisi: ([A-Za-z0-9_]+)\\)"));
  QString sonuc;
  qsizetype son = 0;
  auto it = not_.globalMatch(metin);
  while (it.hasNext()) {
    const auto eslesme = it.next();
    const auto ad = dugmeAdi(eslesme.captured(1));
    // Leaving son where it is keeps an unknown key's note inside the stretch that the next copy
    // takes over unchanged.
    if (!ad) continue;
    sonuc += QStringView(metin).mid(son, eslesme.capturedStart() - son);
    // "Yetki yok (düğme yetkisi: sSil)" becomes "Yetki yok: “Sipariş silme / iptal” düğmesi"; the
    // blank before the bracket is part of the match and goes with it.
    sonuc += QStringLiteral(": “") + *ad + QStringLiteral("” düğmesi");
    son = eslesme.capturedEnd();
  }
  sonuc += QStringView(metin).mid(son);
  return sonuc;
}

}  // namespace cihaz_ekrani
