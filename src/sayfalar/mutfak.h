// The kitchen page of the panel: this device's rights decide the features
// and the fixed station of the kitchen display it shows.
//
// The rights come from `cihaz_yetkisi::cihazYetkisiOku` (the last rights of the
// run after a failed read); with no rights known every kitchen feature is off,
// never the main device's full set.
#pragma once
#include <QWidget>
#include <optional>

#include "platform/json.h"
#include "veri/isletme.h"

class MutfakEkrani;
class QVBoxLayout;

class MutfakSayfasi : public QWidget {
  Q_OBJECT
 public:
  explicit MutfakSayfasi(Isletme isletme, QWidget *ust = nullptr);

  // The features handed to the kitchen display for a rights value: nothing
  // (every default) on the main device, the device's own map otherwise, and
  // every kitchen feature off while no rights are known.
  static std::optional<Json> ozellikler(const Json &yetki);

  MutfakEkrani *ekran() const { return ekran_; }
  bool yuklendi() const { return yuklendi_; }

 private:
  void kur(const Json &yetki);
  Isletme isletme_;
  std::optional<Json> sonOzellikler_;
  bool yuklendi_ = false;
  QVBoxLayout *duzen_ = nullptr;
  MutfakEkrani *ekran_ = nullptr;
};
