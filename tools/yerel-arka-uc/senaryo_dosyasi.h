// Reading a scenario file with its parts: a scenario may name further files
// under "ekler" (paths beside it), each a scenario of its own that is merged
// into it in order, so that every kind of business of the demo keeps its data
// in a file of its own. Maps merge key by key, lists are joined, and any other
// value of a later file replaces the earlier one. Shared by the stand-in and
// the tests that start it with a changed demo.
#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "platform/json.h"

namespace senaryo_dosyasi {

inline void birlestir(Json &hedef, const Json &ek) {
  if (hedef.is_object() && ek.is_object()) {
    for (auto it = ek.begin(); it != ek.end(); ++it) {
      auto h = hedef.find(it.key());
      if (h == hedef.end())
        hedef[it.key()] = it.value();
      else
        birlestir(*h, it.value());
    }
  } else if (hedef.is_array() && ek.is_array()) {
    for (const Json &e : ek) hedef.push_back(e);
  } else {
    hedef = ek;
  }
}

// The scenario at `yol` with its parts merged, or null with `hata` set.
inline Json oku(const QString &yol, QString *hata = nullptr, int derinlik = 0) {
  QFile dosya(yol);
  if (!dosya.open(QIODevice::ReadOnly)) {
    if (hata) *hata = QStringLiteral("%1: %2").arg(yol, dosya.errorString());
    return nullptr;
  }
  Json s = json::ayristir(dosya.readAll());
  if (!s.is_object()) {
    if (hata) *hata = QStringLiteral("%1: geçerli bir JSON nesnesi değil").arg(yol);
    return nullptr;
  }
  const Json ekler = s.contains("ekler") ? s["ekler"] : Json::array();
  s.erase("ekler");
  if (!ekler.is_array()) return s;
  const QDir dizin = QFileInfo(yol).absoluteDir();
  for (const Json &e : ekler) {
    if (!e.is_string() || derinlik > 4) continue;
    const Json parca = oku(dizin.filePath(QString::fromStdString(e.get<std::string>())), hata, derinlik + 1);
    if (parca.is_null()) return nullptr;
    birlestir(s, parca);
  }
  return s;
}

}  // namespace senaryo_dosyasi
