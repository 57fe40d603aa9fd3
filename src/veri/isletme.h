// The business that is open (or an agency): its code and its display name,
// which falls back to the code. Every business-scoped backend call carries
// the code as "f".
#pragma once
#include <QString>

struct Isletme {
  QString kod;
  QString ad;

  Isletme() = default;
  explicit Isletme(QString kod_, QString ad_ = {}) : kod(std::move(kod_)), ad(std::move(ad_)) {
    if (ad.trimmed().isEmpty()) ad = kod;
  }
  bool operator==(const Isletme &o) const = default;
};
