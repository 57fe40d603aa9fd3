#include "muhasebe/muhasebe_arka.h"

#include "muhasebe/muhasebe_ortak.h"
#include "platform/json.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace muhasebe_arka {

namespace {
// A text as it is, another value as written (a map, a list or true is
// missing, never JSON).
QString _yazi(const Json &d) {
  if (d.is_string()) return json::metin(d);
  return deger::metinHali(d);
}
}  // namespace

QCoro::Task<QList<KuryeAlacagi>> kuryeAlacaklari(QString kod) {
  const QString ad = QStringLiteral("firma_kurye_alacaklari");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<KuryeAlacagi> l;
  for (const Json &s : json::liste(c)) {
    if (!s.is_object()) continue;
    KuryeAlacagi a;
    const Json &firma = json::uye(s, "firmaAd");
    if (firma.is_string() && !json::metin(firma).isEmpty()) a.firma = json::metin(firma);
    a.yon = json::metin(json::uye(s, "yon"));
    a.alacak = muhasebe::nd(json::uye(s, "alacak"));
    a.tahsilat = muhasebe::nd(json::uye(s, "tahsilat"));
    a.kalan = muhasebe::nd(json::uye(s, "kalan"));
    l << a;
  }
  co_return l;
}

QCoro::Task<QList<YeniEvrak>> yeniEvraklar(QString kod) {
  const QString ad = QStringLiteral("muhasebe_yeni_evrak_listesi");
  Json arguman = json::nesne("f", json::ss(kod));
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  QList<YeniEvrak> l;
  for (const Json &g : json::liste(c))
    if (g.is_object())
      l << YeniEvrak{_yazi(json::uye(g, "kisiTur")), _yazi(json::uye(g, "kisi")), _yazi(json::uye(g, "ad")),
                     _yazi(json::uye(g, "sayi"))};
  co_return l;
}

double IsiHucresi::deger(const QString &olcu) const {
  if (olcu == QLatin1String("adet")) return adet;
  if (olcu == QLatin1String("tutar")) return tutar;
  return 0;
}

QCoro::Task<std::optional<SatisIsi>> satisIsiHaritasi(QString kod, bool butun) {
  const QString ad = QStringLiteral("satis_isi_haritasi");
  Json arguman = json::nesne("f", json::ss(kod), "butun", butun);
  const Json c = co_await Agac::rpc(ad, std::move(arguman));
  if (!c.is_object()) co_return std::nullopt;
  SatisIsi s;
  for (const Json &h : json::liste(json::uye(c, "hucreler"))) {
    IsiHucresi x;
    x.gun = muhasebe::nd(json::uye(h, "g"));
    x.saatDegeri = muhasebe::nd(json::uye(h, "s"));
    // An hour no int holds is no hour of the day either.
    x.saat = json::kisaTamSayiMi(muhasebe::n(json::uye(h, "s")));
    x.adet = muhasebe::nd(json::uye(h, "adet"));
    x.tutar = muhasebe::nd(json::uye(h, "tutar"));
    s.hucreler << x;
  }
  s.baslangic = json::metin(json::uye(c, "baslangic"));
  co_return s;
}

QCoro::Task<Json> gunSonuRaporu(QString kod, QString gun, bool butun) {
  const QString ad = QStringLiteral("gun_sonu_raporu");
  Json arguman = json::nesne("f", json::ss(kod), "gun", json::ss(gun), "butun", butun);
  Json c = co_await Agac::rpc(ad, std::move(arguman));
  co_return c.is_object() ? std::move(c) : Json::object();
}

}  // namespace muhasebe_arka
