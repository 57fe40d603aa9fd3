// Button rights as the user sees them: the sales buttons that a device may be
// denied, and the rewrite of the backend's refusal notes into their names.
#pragma once
#include <QList>
#include <QString>
#include <optional>

namespace cihaz_ekrani {

struct SatisDugmesi {
  QString anahtar;  // "sSiparisGir"
  QString ad;       // "Sipariş girme (masaya / havuza / gel-al)"
};

// The eight sales buttons, in the order the device screens list them.
const QList<SatisDugmesi> &satisDugmeleri();

// The display name of a sales button; nothing for any other key.
std::optional<QString> dugmeAdi(const QString &anahtar);

// Every note " (düğme yetkisi: KEY)" (the blank is optional) whose key is a
// sales button becomes ": “NAME” düğmesi"; other notes stay as they are.
QString dugmeAdlariniYaz(const QString &metin);

}  // namespace cihaz_ekrani
