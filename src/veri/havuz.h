// Package records of the delivery pool and the tolerant readers through which
// every page reads raw tree maps.
//
// The tree is written by many clients of different ages, so a field may be
// missing or hold the wrong type at any time; the readers never throw and
// fall back to a neutral value instead.
//
// Paths: the pool lives under "firmalar/" + havuzKodu(firma) + "/havuz"; the
// live deliveries ("canliTeslimatlar"), the package history ("paketGecmisi")
// and all courier data always use the business's own code.
#pragma once
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/json.h"

namespace havuz {

// The text under `anahtar` when `veri` is a map and the value is a text, else "".
QString str(const Json &veri, std::string_view anahtar);
// A package as a question about it names it: "#A-1 · Ali · Gül sk. 3", what
// of the bill number, the customer and the address it has ("" for none).
QString paketTanimi(const Json &paket);
// The number under `anahtar` as stored (integer or real), else the integer 0.
Json sayi(const Json &veri, std::string_view anahtar);
// True only when the value is the boolean true ("true" or 1 give false).
bool mantik(const Json &veri, std::string_view anahtar);

// A number truncated towards zero, clamped to the 64-bit range; 0 for anything
// that is not a number.
qint64 tamSayi(const Json &sayi);

// Pool-code registry: which business's pool a business works in. In memory
// only; the account check overwrites the entry of the business it checks.
void havuzKoduKaydet(const QString &firmaKodu, const std::optional<QString> &havuzKodu);
QString havuzKodu(const QString &firmaKodu);
bool uyeFirmaMi(const QString &firmaKodu);
// A member business handles only its own packages in the shared pool; the
// pool's owner (and any business that is no member) handles all of them.
bool havuzPaketiBuFirmaninMi(const QString &firmaKodu, const QString &kaynakFirmaKodu);

}  // namespace havuz

namespace paketler {

// A live delivery is closed when "teslimEdildi" is true, its "durum" is
// "teslimEdildi" or "geriAlindi", or "iptalEdildi" is true. Every count of
// open deliveries uses this one rule.
bool canliKapali(const Json &canli);

}  // namespace paketler

// The raw map of a record, shared with the stream that produced it and never
// changed afterwards.
using HamKayit = std::shared_ptr<const Json>;

inline HamKayit hamKayit(Json veri) { return std::make_shared<const Json>(std::move(veri)); }

// A package as the pool page shows it.
class HavuzPaketi {
 public:
  HavuzPaketi(QString id, HamKayit veri, std::optional<QString> kuryeTel = std::nullopt,
              std::optional<QString> kuryeAd = std::nullopt, bool teslimAlindi = false);

  QString id;                       // the pool key
  HamKayit veri;                    // the raw pool record
  std::optional<QString> kuryeTel;  // the courier the package is assigned to
  std::optional<QString> kuryeAd;   // that courier's label
  bool teslimAlindi = false;        // the courier has picked it up

  const Json &ham() const { return *veri; }

  QString odemeTuru() const { return havuz::str(ham(), "odemeTuru"); }
  QString platform() const { return havuz::str(ham(), "platform"); }
  QString urunler() const { return havuz::str(ham(), "urunler"); }
  QString musteriAdi() const { return havuz::str(ham(), "musteriAdi"); }
  QString telefon() const { return havuz::str(ham(), "telefon"); }
  QString mutfak() const { return havuz::str(ham(), "mutfak"); }
  QString alisTelefon() const { return havuz::str(ham(), "alisTelefon"); }
  QString alisAdresi() const { return havuz::str(ham(), "alisAdresi"); }
  QString aciklama() const { return havuz::str(ham(), "aciklama"); }
  QString kaynakFirmaKodu() const { return havuz::str(ham(), "kaynakFirmaKodu"); }
  Json genelToplam() const { return havuz::sayi(ham(), "genelToplam"); }
  qint64 zaman() const { return havuz::tamSayi(havuz::sayi(ham(), "zaman")); }
  bool platformKuryesi() const { return havuz::mantik(ham(), "platformKuryesi"); }
  std::optional<qint64> hazirZamani() const;
  std::optional<Json> ilan() const;
  std::optional<Json> yabanci() const;
  // Shared-pool visibility: nothing for a package without a source business,
  // else "uzak", "kapali" or "acik".
  std::optional<QString> ortak() const;
};

// A package out with a courier (its live delivery record).
class DagitimPaketi {
 public:
  DagitimPaketi(QString havuzId, HamKayit veri) : havuzId(std::move(havuzId)), veri(std::move(veri)) {}

  QString havuzId;
  HamKayit veri;

  const Json &ham() const { return *veri; }

  QString adres() const { return havuz::str(ham(), "adres"); }
  QString kuryeTel() const { return havuz::str(ham(), "kuryeTel"); }
  QString kuryeAd() const { return havuz::str(ham(), "kuryeAd"); }
  QString kuryeTelefon() const { return havuz::str(ham(), "kuryeTelefon"); }
  QString havuzKurumu() const { return havuz::str(ham(), "havuzKurumu"); }
  bool yolaCikti() const { return havuz::mantik(ham(), "yolaCikti"); }
  bool hazir() const { return havuz::mantik(ham(), "hazir"); }
  bool teslimAlindi() const { return havuz::mantik(ham(), "teslimAlindi"); }
};

// A reserved package: held back in the pool until its exit time.
class RezervePaketi {
 public:
  RezervePaketi(QString id, HamKayit veri) : id(std::move(id)), veri(std::move(veri)) {}

  QString id;
  HamKayit veri;

  const Json &ham() const { return *veri; }

  QString odemeTuru() const { return havuz::str(ham(), "odemeTuru"); }
  QString platform() const { return havuz::str(ham(), "platform"); }
  QString urunler() const { return havuz::str(ham(), "urunler"); }
  QString musteriAdi() const { return havuz::str(ham(), "musteriAdi"); }
  QString adres() const { return havuz::str(ham(), "adres"); }
  Json genelToplam() const { return havuz::sayi(ham(), "genelToplam"); }
  qint64 zaman() const { return havuz::tamSayi(havuz::sayi(ham(), "zaman")); }
  std::optional<qint64> rezerveZamani() const;
};
