/*
 * Turns the raw JSON stream of open courier payments into a stream of `Kalem` records. `dinle`
 * wraps the source in `KalemAkisi`, which converts each list through `kalemler` before passing it
 * on. Failures and cancelling go straight through to the wrapped stream.
 */
#include "veri/tahsilat_kalemleri.h"

#include "veri/kurye_islemleri.h"
#include "zemvar/deger.h"

namespace tahsilat_kalemleri {

namespace {

// The items' stream read as records.
class KalemAkisi final : public PaketAkisi<QList<Kalem>> {
 public:
  explicit KalemAkisi(std::unique_ptr<PaketAkisi<QList<Json>>> ic) : ic_(std::move(ic)) {}
  void dinle(VeriIsleyici veri, HataIsleyici hata) override {
    // The lambda owns the moved handler, because it is called after this method has returned. An
    // empty handler is skipped, not called.
    ic_->dinle(
        [veri = std::move(veri)](const QList<Json> &l) {
          if (veri) veri(kalemler(l));
        },
        std::move(hata));
  }
  void iptal() override { ic_->iptal(); }

 private:
  // Owned here, so the source lives exactly as long as the wrapper.
  std::unique_ptr<PaketAkisi<QList<Json>>> ic_;
};

}  // namespace

Kalem kalem(const Json &k) {
  Kalem y;
  y.anahtar = deger::yazi(k, "anahtar");
  y.kuryeTel = deger::yazi(k, "kuryeTel");
  y.durum = json::metin(json::uye(k, "durum"));
  y.adisyonNo = deger::yazi(k, "adisyonNo");
  y.odemeTuru = deger::yazi(k, "odemeTuru");
  y.adres = deger::yazi(k, "adres");
  y.tutar = json::gercek(json::uye(k, "tutar"));
  y.teslimZamani = json::msMi(json::uye(k, "teslimZamani"));
  return y;
}

QList<Kalem> kalemler(const QList<Json> &kayitlar) {
  QList<Kalem> l;
  for (const Json &k : kayitlar) l << kalem(k);
  return l;
}

std::unique_ptr<PaketAkisi<QList<Kalem>>> dinle(QString kod) {
  return std::make_unique<KalemAkisi>(KuryeIslemleri::tahsilatKalemleri(std::move(kod)));
}

}  // namespace tahsilat_kalemleri
