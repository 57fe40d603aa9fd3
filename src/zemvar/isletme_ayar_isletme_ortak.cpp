/*
 * Builds the error text of a settings box from an exception in a fixed order: remove the leading
 * code, trim, then replace button notes with button names.
 */
#include "zemvar/isletme_ayar_isletme_ortak.h"

#include "zemvar/cihaz_ekrani.h"
#include "zemvar/paketler.h"

namespace isletme_ayar_isletme_ortak {

QString ayarHataMetni(const std::exception &hata) {
  return cihaz_ekrani::dugmeAdlariniYaz(paketler::kodunuAt(paketler::hamMetin(hata)).trimmed());
}

QString ayarHataMetni(std::exception_ptr hata) {
  return cihaz_ekrani::dugmeAdlariniYaz(paketler::kodunuAt(paketler::hamMetin(std::move(hata))).trimmed());
}

}  // namespace isletme_ayar_isletme_ortak
