#include "veri/paket_ilanlari.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace paket_ilanlari {

namespace {
Json isletmeIstegi(const QString &kod) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  return a;
}
}  // namespace

QCoro::Task<Json> oku(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilanlarim"), isletmeIstegi(kod));
}

Ilan ilan(const Json &k) {
  Ilan i;
  i.no = deger::metinHali(json::uye(k, "id"));
  i.durum = deger::yazi(json::uye(k, "durum"));
  if (const Json &u = json::uye(k, "ucret"); !u.is_null()) i.ucret = deger::metinHali(u);
  const QString odeme = deger::yazi(json::uye(k, "odemeSekli"));
  i.cari = odeme == QLatin1String("haftalik") || odeme == QLatin1String("cari");
  i.olusturma = json::msMi(json::uye(k, "olusturma"));
  const Json &ad = json::uye(k, "secilenAraci");
  const Json &kod = json::uye(k, "secilenAraciKod");
  if (!ad.is_null() && !kod.is_null()) {
    i.araciAd = deger::metinHali(ad);
    i.araciKod = deger::metinHali(kod);
  }
  for (const Json &p : json::liste(json::uye(k, "paketler")))
    i.paketler << IlanPaketi{deger::yazi(json::uye(p, "adisyonNo")), deger::yazi(json::uye(p, "adres")),
                             json::msMi(json::uye(p, "teslim"))};
  if (const Json &t = json::uye(k, "teslimAdres"); !t.is_null()) i.teslimAdres = deger::metinHali(t);
  i.basvuruSayisi = int(json::liste(json::uye(k, "basvurular")).size());
  if (const Json &km = json::uye(k, "km"); !km.is_null()) i.km = deger::metinHali(km);
  return i;
}

QCoro::Task<QList<Ilan>> ilanlarim(QString kod) {
  const Json c = co_await oku(std::move(kod));
  if (!c.is_null() && !c.is_array()) throw std::runtime_error("Paket ilanları okunamadı.");
  QList<Ilan> l;
  for (const Json &k : json::haritalar(c)) l << ilan(k);
  co_return l;
}

QCoro::Task<Json> otomatikAyar(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("ilan_otomatik_ayarim"), isletmeIstegi(kod));
}

QCoro::Task<Json> secimModu(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu"), isletmeIstegi(kod));
}

QCoro::Task<Json> secimModuYaz(QString kod, QString mod, Json sureDk) {
  Json a = isletmeIstegi(kod);
  a["mod"] = json::ss(mod);
  a["sure_dk"] = std::move(sureDk);
  co_return co_await Agac::rpc(QStringLiteral("paket_ilani_secim_modu_yaz"), a);
}

QCoro::Task<Json> kosullar() { co_return co_await Agac::rpc(QStringLiteral("paket_ilani_kosullari")); }

QCoro::Task<Json> cariDurum(QString kod) {
  co_return co_await Agac::rpc(QStringLiteral("firma_cari_durumu"), isletmeIstegi(kod));
}

bool cariOnayli(const Json &kayit) {
  return kayit.is_object() && json::metin(json::uye(kayit, "durum")) == QLatin1String("onayli");
}

}  // namespace paket_ilanlari
