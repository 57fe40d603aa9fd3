#include "veri/dosya_adresi.h"

#include "platform/arka_uc.h"
#include "zemvar/oturum.h"

namespace dosya_adresi {

QCoro::Task<std::optional<QString>> imzali(QString kova, QString yol, int sureSn) {
  ArkaUcIstemcisi *istemci = Oturum::istemci();
  if (!istemci) co_return std::nullopt;
  try {
    co_return co_await istemci->imzaliAdres(kova, yol, sureSn);
  } catch (...) {
    // Every failure means "no address": callers show the file as missing.
  }
  co_return std::nullopt;
}

}  // namespace dosya_adresi
