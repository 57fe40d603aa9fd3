#include "veri/kurye_firmasi_ilanlari.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"

namespace kurye_firmasi_ilanlari {

namespace {
double sayi(const Json &m, std::string_view ad) { return json::gercek(teslim_degeri::sayi(json::uye(m, ad))); }
// A count as the backend wrote it, "0" when missing or unreadable.
QString sayiYazisi(const Json &m, std::string_view ad) {
  const Json s = teslim_degeri::sayi(json::uye(m, ad));
  return s.is_null() ? QStringLiteral("0") : teslim_degeri::yazi(s);
}
Json kodla(const QString &kod) { return json::nesne("k", json::ss(kod)); }
}  // namespace

Basvuru basvuru(const Json &b) {
  return Basvuru{sayi(b, "zaman"),
                 teslim_degeri::yazi(b, "firmaAdi"),
                 sayi(b, "ucret"),
                 teslim_degeri::yazi(b, "kurye"),
                 teslim_degeri::yazi(b, "tel"),
                 teslim_degeri::yazi(b, "durum"),
                 json::metin(json::uye(b, "ilanDurum")),
                 json::metin(json::uye(b, "odeme")) == u"alindi"};
}

QList<Basvuru> basvurular(const Json &cevap) {
  QList<Basvuru> l;
  for (const Json &b : json::haritalar(cevap)) l << basvuru(b);
  return l;
}

QCoro::Task<QList<Basvuru>> basvurulariOku(QString kod) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_ilan_basvurularim"), kodla(kod));
  if (!cevap.is_array() && !cevap.is_null()) throw std::runtime_error("Başvurular okunamadı.");
  co_return basvurular(cevap);
}

Hucre hucre(const Json &h) {
  return Hucre{sayi(h, "lat"),         sayi(h, "lng"),      sayiYazisi(h, "acik"), sayiYazisi(h, "ozel"),
               sayiYazisi(h, "gun"),   sayi(h, "acik"),     sayi(h, "ozel")};
}

YogunlukKuryesi yogunlukKuryesi(const Json &k) {
  YogunlukKuryesi y{teslim_degeri::yazi(k, "tel"), teslim_degeri::yazi(k, "ad"), json::dogruMu(k, "ilanGorevi"),
                    {}, {}, {}};
  const Json lat = teslim_degeri::sayi(json::uye(k, "lat")), lng = teslim_degeri::sayi(json::uye(k, "lng"));
  if (lat.is_number() && lng.is_number()) {
    y.lat = json::gercek(lat);
    y.lng = json::gercek(lng);
  }
  const Json &son = json::uye(k, "sonYonlendirme");
  if (son.is_object()) y.sonBolge = teslim_degeri::yazi(son, "bolge");
  return y;
}

Yogunluk yogunluk(const Json &k) {
  Yogunluk y;
  y.merkezYok = json::dogruMu(k, "merkezYok");
  y.toplamAcik = sayiYazisi(k, "toplamAcik");
  const Json &m = json::uye(k, "merkez");
  if (m.is_object()) y.merkez = Merkez{sayi(m, "lat"), sayi(m, "lng")};
  for (const Json &h : json::haritalar(json::uye(k, "hucreler"))) y.hucreler << hucre(h);
  for (const Json &c : json::haritalar(json::uye(k, "kuryeler"))) y.kuryeler << yogunlukKuryesi(c);
  return y;
}

QCoro::Task<Yogunluk> yogunlukOku(QString kod) {
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yogunluk"), kodla(kod));
  if (!cevap.is_object() && !cevap.is_null()) throw std::runtime_error("Yoğunluk haritası okunamadı.");
  co_return yogunluk(cevap);
}

QCoro::Task<QString> yonlendir(QString kod, QString tel, std::optional<double> lat, std::optional<double> lng,
                               QString bolge) {
  Json arg = json::nesne("k", json::ss(kod), "t", json::ss(tel), "lat", nullptr, "lng", nullptr, "bolge",
                         json::ss(bolge), "metin", "");
  if (lat) arg["lat"] = *lat;
  if (lng) arg["lng"] = *lng;
  const Json cevap = co_await Agac::rpc(QStringLiteral("kurye_firmasi_yonlendir"), arg);
  co_return cevap.is_object() ? teslim_degeri::yazi(cevap, "metin") : QString();
}

}  // namespace kurye_firmasi_ilanlari
