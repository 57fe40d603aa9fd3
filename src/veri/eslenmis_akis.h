// A tree path's stream mapped value by value into a record stream: the data
// layer's streams that read one path and deliver what its reader makes of it.
// For the .cpp files of src/veri and of a home's backend file.
#pragma once
#include <functional>
#include <memory>

#include "veri/paketler_islem.h"
#include "zemvar/agac.h"

namespace veri_akis {

// A tree stream is removed after the current delivery has returned: a
// listener may cancel from inside its own callback.
struct GecikmeliSil {
  void operator()(AgacAkisi *a) const {
    if (!a) return;
    a->iptal();
    a->deleteLater();
  }
};
using AgacAkisiSahibi = std::unique_ptr<AgacAkisi, GecikmeliSil>;

inline AgacAkisiSahibi agacDinle(const QString &yol) { return AgacAkisiSahibi(Agac::dinle(yol).release()); }

// A tree stream mapped value by value; its errors reach the listener.
template <typename T>
class EslenmisAkis final : public PaketAkisi<T> {
 public:
  using typename PaketAkisi<T>::VeriIsleyici;
  using typename PaketAkisi<T>::HataIsleyici;
  EslenmisAkis(std::function<AgacAkisiSahibi()> kaynak, std::function<T(const Json &)> esle)
      : kaynakYap_(std::move(kaynak)), esle_(std::move(esle)) {}

  void dinle(VeriIsleyici veri, HataIsleyici hata) override {
    if (basladi_ || iptal_) return;
    basladi_ = true;
    veri_ = std::move(veri);
    hata_ = std::move(hata);
    kaynak_ = kaynakYap_();
    kaynak_->dinle(
        [this](const Json &d) {
          if (!iptal_ && veri_) veri_(esle_(d));
        },
        [this](std::exception_ptr h) {
          if (!iptal_ && hata_) hata_(h);
        });
  }

  void iptal() override {
    iptal_ = true;
    kaynak_.reset();
  }

 private:
  std::function<AgacAkisiSahibi()> kaynakYap_;
  std::function<T(const Json &)> esle_;
  VeriIsleyici veri_;
  HataIsleyici hata_;
  AgacAkisiSahibi kaynak_;
  bool basladi_ = false;
  bool iptal_ = false;
};

// The stream of the path `yol`, each value mapped by `esle`.
template <typename T>
std::unique_ptr<PaketAkisi<T>> yolAkisi(const QString &yol, std::function<T(const Json &)> esle) {
  return std::make_unique<EslenmisAkis<T>>([yol] { return agacDinle(yol); }, std::move(esle));
}

}  // namespace veri_akis
