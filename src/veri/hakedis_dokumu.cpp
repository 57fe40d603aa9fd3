/*
 * Turns the backend's statement into plain records, replacing missing figures with 0 where a sum
 * can bear it and leaving them empty elsewhere.
 */
#include "veri/hakedis_dokumu.h"

#include "zemvar/deger.h"

namespace hakedis_dokumu {

namespace {

std::optional<double> sayiMi(const Json &m, const char *k) { return json::gercekMi(json::uye(m, k)); }

}  // namespace

Ozet ozet(const Json &d) {
  Ozet o;
  o.teslim = deger::yazi(d, "teslim");
  o.paket = deger::yazi(d, "paket");
  o.tutar = sayiMi(d, "tutar").value_or(0);
  o.mesaiMs = sayiMi(d, "mesaiMs").value_or(0);
  o.molaMs = sayiMi(d, "molaMs").value_or(0);
  // Stays empty when missing, so "not worked out" differs from earnings of 0.
  o.kazanc = sayiMi(d, "kazanc");
  return o;
}

Oturum oturum(const Json &o) {
  Oturum t;
  t.baslangic = sayiMi(o, "baslangic");
  t.bitis = sayiMi(o, "bitis");
  t.planliBitis = sayiMi(o, "planliBitis");
  t.sureMs = sayiMi(o, "sureMs").value_or(0);
  t.molaMs = sayiMi(o, "molaMs").value_or(0);
  t.mesaiDisi = json::dogruMu(o, "mesaiDisi");
  t.paket = deger::yazi(o, "paket");
  t.kazanc = sayiMi(o, "kazanc");
  return t;
}

QList<Json> oturumlar(const Json &dokum) {
  QList<Json> l;
  // Entries that are no object are skipped, so `oturum` gets maps.
  for (const Json &o : json::liste(json::uye(dokum, "oturumlar")))
    if (o.is_object()) l << o;
  return l;
}

// No arrangement gives false.
bool aylikPaketBasi(const std::optional<Json> &duzen) {
  return duzen && json::metin(json::uye(*duzen, "tur")) == u"aylikPaketBasi";
}

}  // namespace hakedis_dokumu
