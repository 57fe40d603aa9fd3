// Helpers shared by the business settings boxes.
#pragma once
#include <QString>
#include <exception>

namespace isletme_ayar_isletme_ortak {

// The text a settings box shows for a failure: as paketler::hataMetni, but
// trimmed after the leading code is removed. Never throws.
QString ayarHataMetni(std::exception_ptr hata);
QString ayarHataMetni(const std::exception &hata);

}  // namespace isletme_ayar_isletme_ortak
