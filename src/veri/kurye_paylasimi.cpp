#include "veri/kurye_paylasimi.h"

#include <cmath>
#include <stdexcept>

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace kurye_paylasimi {

namespace {

QString paylasimYazisi(const Json &d) {
  if (d.is_string()) return json::metin(d);
  if (d.is_number_float() && !std::isfinite(d.get<double>())) return {};
  return deger::sayiMetni(d).value_or(QString());
}
QString paylasimYazisi(const Json &m, std::string_view ad) { return paylasimYazisi(json::uye(m, ad)); }

const Json &paylasimListesi(const Json &cevap, std::string_view ad) {
  static const Json bos = Json::array();
  if (!cevap.is_object()) return bos;
  const Json &v = json::uye(cevap, ad);
  if (v.is_null()) return bos;
  if (!v.is_array()) throw std::runtime_error("Beklenmeyen cevap.");
  return v;
}

}  // namespace

QCoro::Task<Json> paylasimlarim(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasimlarim"), std::move(arguman));
}

QCoro::Task<Json> firmaKayitlari(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("firma_kurye_kayitlari"), std::move(arguman));
}

QCoro::Task<Json> bitir(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasim_bitir"), std::move(arguman));
}

QCoro::Task<Json> karar(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_paylasim_karar"), std::move(arguman));
}

QCoro::Task<Json> teklifiYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("kurye_teklifi_yanitla"), std::move(arguman));
}

QList<OrtakAday> ortakAdaylar(const Json &cevap) {
  QList<OrtakAday> l;
  for (const Json &a : json::liste(cevap))
    if (a.is_object())
      l << OrtakAday{paylasimYazisi(a, "tel"),      paylasimYazisi(a, "ad"),
                     paylasimYazisi(a, "kuryeNo"),  paylasimYazisi(a, "kaynak"),
                     paylasimYazisi(a, "kaynakAd"), paylasimYazisi(a, "hat"),
                     !json::uye(a, "hat").is_null()};
  return l;
}

QCoro::Task<QList<OrtakAday>> ortakAdaylariOku(QString f) {
  const Json arg = json::nesne("f", json::ss(f));
  const Json cevap = co_await Agac::rpc(QStringLiteral("ortak_kurye_adaylari"), arg);
  co_return ortakAdaylar(cevap);
}

OrtakKullanim ortakKullanim(const Json &cevap) {
  OrtakKullanim k;
  for (const Json &e : paylasimListesi(cevap, "eklenen"))
    k.eklenen << OrtakEklenen{paylasimYazisi(e, "ad"), paylasimYazisi(e, "hat")};
  for (const Json &e : paylasimListesi(cevap, "eklenemeyen")) {
    const Json &ad = json::uye(e, "ad");
    k.eklenemeyen << OrtakEklenemeyen{ad.is_null() ? paylasimYazisi(e, "tel") : paylasimYazisi(ad),
                                      paylasimYazisi(e, "sebep")};
  }
  return k;
}

QCoro::Task<OrtakKullanim> ortakKullan(QString f, QStringList teller) {
  Json t = Json::array();
  for (const QString &tel : std::as_const(teller)) t.push_back(json::ss(tel));
  const Json arg = json::nesne("f", json::ss(f), "teller", std::move(t));
  const Json cevap = co_await Agac::rpc(QStringLiteral("kuryeleri_ortak_kullan"), arg);
  co_return ortakKullanim(cevap);
}

}  // namespace kurye_paylasimi
