/*
 * Plain readers turn answers into records, and the coroutines build the arguments and call them. A
 * reminder is recorded by hatirlat, listed with its id by hatirlatmalarim and closed with that id
 * by hatirlatmaKapat. Recording and closing drop the backend's answer, so a caller lists again to
 * see the result.
 */
#include "veri/bolge_firmalari.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"

namespace bolge_firmalari {

std::optional<Puan> puan(const Json &p) {
  if (!p.is_object()) return std::nullopt;
  // A map without "ort" or "sayi" still gives a rating, with that text empty.
  return Puan{teslim_degeri::yazi(p, "ort"), teslim_degeri::yazi(p, "sayi")};
}

QList<Urun> urunler(const Json &liste) {
  QList<Urun> l;
  // Filled by position: the order must follow the members of Urun, since two swapped texts would
  // still compile.
  for (const Json &u : json::haritalar(liste))
    l << Urun{teslim_degeri::yazi(u, "ad"), teslim_degeri::yazi(u, "kategori"),
              teslim_degeri::yazi(u, "barkod"), json::uye(u, "fiyat")};
  return l;
}

QCoro::Task<QList<Urun>> katalog(QString f, QString h) {
  const Json arg = json::nesne("f", json::ss(f), "h", json::ss(h));
  const Json cevap = co_await Agac::rpc(QStringLiteral("firma_katalogu_gor"), arg);
  // Checked before urunler, which skips what it cannot read and would make a wrong answer look
  // like an empty catalogue. Null passes as no products.
  if (!cevap.is_array() && !cevap.is_null()) throw std::runtime_error("Ürün listesi okunamadı.");
  co_return urunler(cevap);
}

QList<Hatirlatma> hatirlatmalar(const Json &liste) {
  QList<Hatirlatma> l;
  // Also filled by position, in the member order of Hatirlatma.
  for (const Json &h : json::haritalar(liste))
    l << Hatirlatma{
        json::uye(h, "id"),           teslim_degeri::yazi(h, "hedefAd"), json::metin(json::uye(h, "kanal")),
        teslim_degeri::yazi(h, "dk"), teslim_degeri::yazi(h, "telefon"), json::dogruMu(h, "sabit")};
  return l;
}

QCoro::Task<QList<Hatirlatma>> hatirlatmalarim(QString f) {
  const Json arg = json::nesne("f", json::ss(f));
  const Json cevap = co_await Agac::rpc(QStringLiteral("iletisim_hatirlatmalarim"), arg);
  co_return hatirlatmalar(cevap);
}

QCoro::Task<> hatirlatmaKapat(QString f, Json id, QString durum) {
  const Json arg = json::nesne("f", json::ss(f), "id", std::move(id), "durum", json::ss(durum));
  (void)co_await Agac::rpc(QStringLiteral("iletisim_hatirlatma_kapat"), arg);
}

QCoro::Task<> hatirlat(QString f, QString hedefKod, QString hedefAd, QString kanal, QString telefon) {
  const Json arg = json::nesne("f", json::ss(f), "hedef_kod", json::ss(hedefKod), "hedef_ad",
                               json::ss(hedefAd), "kanal", json::ss(kanal), "telefon", json::ss(telefon));
  (void)co_await Agac::rpc(QStringLiteral("iletisim_hatirlat"), arg);
}

}  // namespace bolge_firmalari
