// /storage/v1: buckets, objects, public and signed addresses.
#include "arka_uc.h"
#include "yardimci.h"

using namespace yardimci;

HttpCevap ArkaUc::depo(const HttpIstek &istek, const QString &alt) {
  return depoHatasi(404, "NoSuchKey", "not_found", QStringLiteral("Object not found"));
}
