/*
 * Reads single fields out of loosely typed JSON maps and keeps an in-process table from business
 * code to pool code. The package classes hold a shared raw record and run these readers again on
 * each getter call, so a wrong field shows up as a neutral value and not as a failed construction.
 * The membership tests go through havuzKodu, so their answer depends on havuzKoduKaydet having run
 * for that business; until then it counts as its own pool.
 */
#include "veri/havuz.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace {

// The registry lives for the whole run; it is not tied to the signed-in user.
QHash<QString, QString> &kayitlar() {
  static QHash<QString, QString> tablo;
  return tablo;
}

}  // namespace

namespace havuz {

QString str(const Json &veri, std::string_view anahtar) { return json::metin(json::uye(veri, anahtar)); }

QString paketTanimi(const Json &paket) {
  QStringList tanim;
  // Empty parts are left out before the join, so no separator is left dangling: a package with
  // only the customer "Ali" gives "Ali".
  if (const QString no = str(paket, "adisyonNo"); !no.isEmpty()) tanim << QLatin1Char('#') + no;
  for (const char *ad : {"musteriAdi", "adres"})
    if (const QString m = str(paket, ad); !m.isEmpty()) tanim << m;
  return tanim.join(QStringLiteral(" · "));
}

Json sayi(const Json &veri, std::string_view anahtar) {
  const Json &d = json::uye(veri, anahtar);
  return d.is_number() ? d : Json(0);
}

bool mantik(const Json &veri, std::string_view anahtar) { return json::dogruMu(veri, anahtar); }

qint64 tamSayi(const Json &sayi) { return json::kirpikTamSayi(sayi); }

// An empty optional removes the entry, which makes the business its own pool again.
void havuzKoduKaydet(const QString &firmaKodu, const std::optional<QString> &havuzKodu) {
  if (havuzKodu) {
    kayitlar().insert(firmaKodu, *havuzKodu);
  } else {
    kayitlar().remove(firmaKodu);
  }
}

// The default is the code itself. With "A" stored as "P", "A" gives "P" and is a member; "B"
// without an entry gives "B" and is not.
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

// Inside the initializers `veri` means the parameter, not the member. A null record is replaced by
// an empty map because ham() dereferences the pointer unchecked.
HavuzPaketi::HavuzPaketi(QString id, HamKayit veri, std::optional<QString> kuryeTel,
                         std::optional<QString> kuryeAd, bool teslimAlindi)
    : id(std::move(id)),
      veri(veri ? std::move(veri) : hamKayit(Json::object())),
      kuryeTel(std::move(kuryeTel)),
      kuryeAd(std::move(kuryeAd)),
      teslimAlindi(teslimAlindi) {}

std::optional<qint64> HavuzPaketi::hazirZamani() const {
  const Json s = havuz::sayi(ham(), "hazirZamani");
  // Large unsigned values are compared in their own type; for the others only the sign matters, so
  // double is enough. Missing or wrong fields arrive as 0 and give nothing.
  if (s.is_number_unsigned() ? s.get<std::uint64_t>() > 0 : s.get<double>() > 0) return havuz::tamSayi(s);
  return std::nullopt;
}

std::optional<Json> HavuzPaketi::ilan() const {
  const Json &d = json::uye(ham(), "ilan");
  if (d.is_object()) return d;
  return std::nullopt;
}

std::optional<Json> HavuzPaketi::yabanci() const {
  const Json &d = json::uye(ham(), "_yabanci");
  if (d.is_object()) return d;
  return std::nullopt;
}

std::optional<QString> HavuzPaketi::ortak() const {
  // The order decides: "uzak" wins over "kapali" when both flags are set.
  if (kaynakFirmaKodu().isEmpty()) return std::nullopt;
  if (havuz::mantik(ham(), "uzak")) return QStringLiteral("uzak");
  if (havuz::mantik(ham(), "kapali")) return QStringLiteral("kapali");
  return QStringLiteral("acik");
}

// Unlike hazirZamani, a stored 0 or negative number is still returned as a time.
std::optional<qint64> RezervePaketi::rezerveZamani() const {
  const Json &d = json::uye(ham(), "rezerveZamani");
  if (d.is_number()) return havuz::tamSayi(d);
  return std::nullopt;
}
