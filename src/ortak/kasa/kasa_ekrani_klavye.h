// Telling a barcode scanner from a person typing: a scanner types its
// characters less than 35 ms apart; a pause of more than 100 ms starts a new
// input; a scan ends with Enter or 80 ms after its last character.
#pragma once
#include <QString>
#include <optional>

namespace kasa_ekrani {

class Tarayici {
 public:
  static constexpr double yeniGirdiMs = 100;
  static constexpr double taramaMs = 35;
  static constexpr int bitisMs = 80;

  // One printable character at `simdiMs`.
  void karakter(QChar c, double simdiMs);
  // Enter without a scan: the buffer is dropped.
  void temizle();
  // The finished code (trimmed); nothing for a code of fewer than 3
  // characters. The buffer and the scanner mark are reset either way.
  std::optional<QString> bitir();

  bool tarayicidan() const { return tarayici_; }
  const QString &tampon() const { return tampon_; }

 private:
  QString tampon_;
  double sonZaman_ = 0;
  bool tarayici_ = false;
};

}  // namespace kasa_ekrani
