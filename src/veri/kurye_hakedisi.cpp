/*
 * Turns the backend's answers about a courier's earnings into typed records. The caller hands in a
 * JSON value and each member is picked out on its own, so one unusable period leaves the others
 * intact. ozetOku alone talks to the backend and passes its answer through ozet.
 */
#include "veri/kurye_hakedisi.h"

#include "veri/mesai_islem.h"
#include "zemvar/deger.h"

namespace kurye_hakedisi {

namespace {

// A period that is no map gives nothing, which stays distinct from a period whose earnings are 0.
std::optional<double> kazanci(const Json &ozet, std::string_view ad) {
  const Json &d = json::uye(ozet, ad);
  if (!d.is_object()) return std::nullopt;
  return json::gercekMi(json::uye(d, "kazanc"));
}

}  // namespace

Ozet ozet(const Json &c) {
  Ozet o;
  o.bugun = kazanci(c, "bugun");
  o.hafta = kazanci(c, "hafta");
  o.ay = kazanci(c, "ay");
  if (const Json &d = json::uye(c, "donem"); d.is_object())
    o.donem = Donem{json::msMi(json::uye(d, "baslangic")), deger::adetMetni(json::uye(d, "paket")),
                    json::tamSayi(json::uye(d, "mesaiMs")), json::gercek(json::uye(d, "kazanc"))};
  return o;
}

QCoro::Task<std::optional<Ozet>> ozetOku(QString kod, QString tel, QString tur) {
  const Json c = co_await Mesai::hakedisOzeti(kod, tel, tur);
  if (!c.is_object()) co_return std::nullopt;
  co_return ozet(c);
}

Duzen duzen(const Json &kural) {
  Duzen d;
  d.aylik = json::metin(json::uye(kural, "tur")) == u"aylikPaketBasi";
  const Json &sg = json::uye(kural, "sifirlamaGunu");
  // The default replaces only a null; a day that is present is kept as its text.
  d.sifirlamaGunu = sg.is_null() ? QStringLiteral("1") : deger::metinHali(sg);
  d.maas = json::gercekMi(json::uye(kural, "maas"));
  return d;
}

std::optional<Gecikme> gecikme(const Json &deger) {
  if (!deger.is_object()) return std::nullopt;
  const Json &adet = json::uye(deger, "adet");
  return Gecikme{json::gercekMi(adet), deger::yazi(adet), deger::yazi(json::uye(deger, "dk"))};
}

}  // namespace kurye_hakedisi
