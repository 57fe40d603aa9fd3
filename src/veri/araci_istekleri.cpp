/*
 * Fills one record type for every kind of request in a single pass, so members that a kind does
 * not send stay empty and the reader picks by tur.
 */
#include "veri/araci_istekleri.h"

#include "veri/mesai_islem.h"
#include "zemvar/deger.h"

namespace araci_istekleri {

Istek istek(const Json &k) {
  Istek i;
  i.tur = deger::yazi(k, "tur");
  i.durum = deger::yazi(k, "durum");
  i.yanitNotu = deger::yazi(k, "yanitNotu");
  i.zaman = json::msMi(json::uye(k, "zaman"));
  const Json &veri = json::harita(json::uye(k, "veri"));
  i.dakika = deger::yazi(veri, "dakika");
  // "bas" and "bit" are read twice, as instants here and as texts below, because their meaning
  // depends on the kind.
  i.basMs = json::msMi(json::uye(veri, "bas"));
  i.bitMs = json::msMi(json::uye(veri, "bit"));
  i.bas = deger::yazi(veri, "bas");
  i.bit = deger::yazi(veri, "bit");
  i.baslangic = deger::yazi(veri, "baslangic");
  i.bitis = deger::yazi(veri, "bitis");
  return i;
}

QCoro::Task<QList<Istek>> oku(QString kod, QString tel) {
  QList<Istek> l;
  for (const Json &k : co_await Mesai::firmaIstekleri(kod, tel)) l << istek(k);
  co_return l;
}

}  // namespace araci_istekleri
