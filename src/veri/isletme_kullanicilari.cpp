/*
 * Turns the backend's answers about a business's accounts into typed values and keeps nothing
 * between calls. The two named requests only shape their arguments and go through `cagir`, which
 * puts the business code under "f", makes the call and hands the answer to `oku`. That in turn
 * runs `hesapOku` on each map of the list, so every request ends in the same whole state.
 */
#include "veri/isletme_kullanicilari.h"

#include "zemvar/agac.h"
#include "zemvar/deger.h"

namespace isletme_kullanicilari {

Hesap hesapOku(const Json &m) {
  Hesap h;
  if (!m.is_object()) return h;
  h.id = json::tamSayiMi(json::uye(m, "id"));
  h.ad = deger::yazi(m, "ad");
  h.eposta = deger::yazi(m, "eposta");
  h.durum = deger::yazi(m, "durum");
  const Json &b = json::uye(m, "bolumler");
  // Only a real array sets the sections. Without one the member stays unset, which means every
  // section, while an empty array sets an empty list; the two must stay distinct.
  if (b.is_array()) {
    QStringList l;
    for (const Json &e : b) l << deger::yazi(e);
    h.bolumler = l;
  }
  h.satis = json::dogruMu(m, "satis");
  const Json &o = json::uye(m, "ozellikler");
  if (o.is_object()) h.ozellikler = o;
  h.merkezHesabi = json::dogruMu(m, "merkezHesabi");
  h.gunKodu = deger::yazi(m, "gunKodu");
  h.davetKodu = deger::yazi(m, "davetKodu");
  return h;
}

std::optional<Kullanicilar> oku(const Json &cevap) {
  if (!cevap.is_object()) return std::nullopt;
  Kullanicilar k;
  k.patronSatis = json::dogruMu(cevap, "patronSatis");
  const Json &l = json::uye(cevap, "liste");
  if (l.is_array())
    for (const Json &e : l)
      if (e.is_object()) k.liste << hesapOku(e);
  return k;
}

QCoro::Task<std::optional<Kullanicilar>> cagir(QString kod, QString yordam, Json argumanlar) {
  Json a = Json::object();
  a["f"] = json::ss(kod);
  // Copied after "f", so a member of that name would replace the code.
  if (argumanlar.is_object())
    for (auto it = argumanlar.begin(); it != argumanlar.end(); ++it) a[it.key()] = it.value();
  const Json c = co_await Agac::rpc(yordam, a);
  co_return oku(c);
}

QCoro::Task<std::optional<Kullanicilar>> kullanicilarim(QString kod) {
  co_return co_await cagir(std::move(kod), QStringLiteral("isletme_kullanicilarim"), Json::object());
}

QCoro::Task<std::optional<Kullanicilar>> dugmeler(QString kod, Json id, Json ozellikler) {
  Json a = Json::object();
  a["id"] = std::move(id);
  a["ozellikler"] = std::move(ozellikler);
  co_return co_await cagir(std::move(kod), QStringLiteral("isletme_kullanicisi_dugmeler"), std::move(a));
}

}  // namespace isletme_kullanicilari
