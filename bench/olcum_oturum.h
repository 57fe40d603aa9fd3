// The stand-in of the benches that draw signed-in screens: one account with
// no data of its own, signed in; the bench gives the screen its figures.
#pragma once
#include <QString>

#include "oturumlu_ortam.h"
#include "platform/json.h"

namespace olcum {

inline void oturumAc(OturumluOrtam &ortam) {
  ortam.kur(
      Json::parse(
          R"({"kullanicilar": [{"id": "u-1", "email": "b@t.test", "sifre": "sifre123", "app_metadata": {}}]})"),
      QStringLiteral("b@t.test"));
  ortam.hazirla();
}

}  // namespace olcum
