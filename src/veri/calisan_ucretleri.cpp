/*
 * Forwards both calls unchanged to `calisan_listesi`, moving the arguments along; an exception
 * thrown there passes through `co_await`.
 */
#include "veri/calisan_ucretleri.h"

#include "veri/calisan_listesi.h"

namespace calisan_ucretleri {

QCoro::Task<Json> oku(QString f) { co_return co_await calisan_listesi::oku(std::move(f)); }

QCoro::Task<Json> kaydet(QString f, Json calisan) {
  co_return co_await calisan_listesi::kaydet(std::move(f), std::move(calisan));
}

}  // namespace calisan_ucretleri
