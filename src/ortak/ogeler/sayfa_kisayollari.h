// The panel's page shortcuts: name, page key and icon, in order. The one
// catalogue that a device's shortcut settings, the kitchen screen's strip and
// the pool page's strip offer.
#pragma once
#include <QList>
#include <QString>

namespace sayfa_kisayollari {

struct Kisayol {
  QString ad, sayfa, simge;
};

inline const QList<Kisayol> &hepsi() {
  static const QList<Kisayol> t{
      {QStringLiteral("Siparişler"), QStringLiteral("siparisler"), QStringLiteral("🧾")},
      {QStringLiteral("Masalar"), QStringLiteral("masalar"), QStringLiteral("🍽")},
      {QStringLiteral("Mutfak"), QStringLiteral("mutfak"), QStringLiteral("🍳")},
      {QStringLiteral("Havuz"), QStringLiteral("paketler"), QStringLiteral("📦")},
      {QStringLiteral("Dağıtım"), QStringLiteral("dagitim"), QStringLiteral("🛵")},
      {QStringLiteral("Kuryeler"), QStringLiteral("kuryeler"), QStringLiteral("👥")},
      {QStringLiteral("Harita"), QStringLiteral("harita"), QStringLiteral("🗺")},
      {QStringLiteral("Rezerve"), QStringLiteral("rezerve"), QStringLiteral("⏸")},
      {QStringLiteral("Geçmiş"), QStringLiteral("gecmis"), QStringLiteral("🕘")},
      {QStringLiteral("Mesai planı"), QStringLiteral("mesai-plani"), QStringLiteral("📅")},
      {QStringLiteral("Stok"), QStringLiteral("stok"), QStringLiteral("📊")},
      {QStringLiteral("Ürünler"), QStringLiteral("urunler"), QStringLiteral("🏷")},
      {QStringLiteral("Performans"), QStringLiteral("performans"), QStringLiteral("📈")},
  };
  return t;
}

}  // namespace sayfa_kisayollari
