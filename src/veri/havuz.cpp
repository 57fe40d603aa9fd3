#include "veri/havuz.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace {

const Json *alan(const Json &veri, std::string_view anahtar) {
  if (!veri.is_object()) return nullptr;
  auto it = veri.find(anahtar);
  return it == veri.end() ? nullptr : &*it;
}

// The registry lives for the whole run; it is not tied to the signed-in user.
QHash<QString, QString> &kayitlar() {
  static QHash<QString, QString> tablo;
  return tablo;
}

}  // namespace

namespace havuz {

QString str(const Json &veri, std::string_view anahtar) {
  const Json *d = alan(veri, anahtar);
  return d && d->is_string() ? json::qs(d->get<std::string>()) : QString();
}

Json sayi(const Json &veri, std::string_view anahtar) {
  const Json *d = alan(veri, anahtar);
  return d && d->is_number() ? *d : Json(0);
}

bool mantik(const Json &veri, std::string_view anahtar) {
  const Json *d = alan(veri, anahtar);
  return d && d->is_boolean() && d->get<bool>();
}

qint64 tamSayi(const Json &sayi) {
  constexpr qint64 enBuyuk = std::numeric_limits<qint64>::max();
  if (sayi.is_number_unsigned()) {
    const auto u = sayi.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(enBuyuk) ? enBuyuk : static_cast<qint64>(u);
  }
  if (sayi.is_number_integer()) return sayi.get<std::int64_t>();
  if (!sayi.is_number_float()) return 0;
  const double d = std::trunc(sayi.get<double>());
  if (std::isnan(d)) return 0;
  // 2^63 is exactly representable; anything at or beyond it would overflow.
  if (d >= 9223372036854775808.0) return enBuyuk;
  if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(d);
}

void havuzKoduKaydet(const QString &firmaKodu, const std::optional<QString> &havuzKodu) {
  if (havuzKodu) {
    kayitlar().insert(firmaKodu, *havuzKodu);
  } else {
    kayitlar().remove(firmaKodu);
  }
}

QString havuzKodu(const QString &firmaKodu) { return kayitlar().value(firmaKodu, firmaKodu); }

bool uyeFirmaMi(const QString &firmaKodu) { return havuzKodu(firmaKodu) != firmaKodu; }

bool havuzPaketiBuFirmaninMi(const QString &firmaKodu, const QString &kaynakFirmaKodu) {
  if (!uyeFirmaMi(firmaKodu)) return true;
  return kaynakFirmaKodu == firmaKodu;
}

}  // namespace havuz

namespace paketler {

bool canliKapali(const Json &canli) {
  if (havuz::mantik(canli, "teslimEdildi")) return true;
  const QString durum = havuz::str(canli, "durum");
  if (durum == QLatin1String("teslimEdildi") || durum == QLatin1String("geriAlindi")) return true;
  return havuz::mantik(canli, "iptalEdildi");
}

}  // namespace paketler

HavuzPaketi::HavuzPaketi(QString id, HamKayit veri, std::optional<QString> kuryeTel,
                         std::optional<QString> kuryeAd, bool teslimAlindi)
    : id(std::move(id)),
      veri(veri ? std::move(veri) : hamKayit(Json::object())),
      kuryeTel(std::move(kuryeTel)),
      kuryeAd(std::move(kuryeAd)),
      teslimAlindi(teslimAlindi) {}

std::optional<qint64> HavuzPaketi::hazirZamani() const {
  const Json s = havuz::sayi(ham(), "hazirZamani");
  if (s.is_number_unsigned() ? s.get<std::uint64_t>() > 0 : s.get<double>() > 0) return havuz::tamSayi(s);
  return std::nullopt;
}

std::optional<Json> HavuzPaketi::ilan() const {
  const Json *d = alan(ham(), "ilan");
  if (d && d->is_object()) return *d;
  return std::nullopt;
}

std::optional<Json> HavuzPaketi::yabanci() const {
  const Json *d = alan(ham(), "_yabanci");
  if (d && d->is_object()) return *d;
  return std::nullopt;
}

std::optional<QString> HavuzPaketi::ortak() const {
  if (kaynakFirmaKodu().isEmpty()) return std::nullopt;
  if (havuz::mantik(ham(), "uzak")) return QStringLiteral("uzak");
  if (havuz::mantik(ham(), "kapali")) return QStringLiteral("kapali");
  return QStringLiteral("acik");
}

std::optional<qint64> RezervePaketi::rezerveZamani() const {
  const Json *d = alan(ham(), "rezerveZamani");
  if (d && d->is_number()) return havuz::tamSayi(*d);
  return std::nullopt;
}
