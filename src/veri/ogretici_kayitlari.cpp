/*
 * Reads the list of finished keys and sets or clears one; nothing is kept here, so a caller must
 * update its own list after isaretle.
 */
#include "veri/ogretici_kayitlari.h"

#include <stdexcept>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace ogretici_kayitlari {

QCoro::Task<QStringList> oku() {
  const Json c = co_await Agac::rpc(QStringLiteral("ogretici_durumum"), Json::object());
  // Null passes as an empty list; any other non-list must not look like "nothing finished".
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("ogretici_durumum: liste değil");
  QStringList sonuc;
  if (c.is_array())
    for (const auto &e : c) {
      // Texts are taken bare because dump would wrap them in quotes.
      if (e.is_string())
        sonuc << json::metin(e);
      else
        sonuc << deger::yaziDegeri(e).value_or(json::qs(e.dump()));
    }
  co_return sonuc;
}

QCoro::Task<> isaretle(QString anahtar, bool isaret) {
  Json arg = Json::object();
  arg["anahtar"] = json::ss(anahtar);
  arg["isaret"] = isaret;
  co_await Agac::rpc(QStringLiteral("ogretici_isaretle"), arg);
}

}  // namespace ogretici_kayitlari
