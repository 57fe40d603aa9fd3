/*
 * Fetches the day's counts and flattens their three nested maps into one record. oku makes the
 * call and hands the answer to ozet, which uses kaynaklar for the per-source counts; both readers
 * can also run on an answer already at hand.
 */
#include "veri/siparis_ozeti.h"

#include "veri/paket_gecmisi.h"
#include "zemvar/agac.h"

namespace siparis_ozeti {

namespace {
QString ozetMetni(const Json &m, std::string_view ad) { return paket_gecmisi::metinDegeri(json::uye(m, ad)); }
double ozetSayisi(const Json &m, std::string_view ad) { return json::gercek(json::uye(m, ad)); }
}  // namespace

QList<Kaynak> kaynaklar(const Json &harita) {
  QList<Kaynak> l;
  // The map's key is the source's name and its value the count: "site" with 3 becomes ad "site"
  // and adet "3".
  if (harita.is_object())
    for (auto it = harita.cbegin(); it != harita.cend(); ++it)
      l << Kaynak{paket_gecmisi::metinDegeri(it.value()), json::qs(it.key())};
  return l;
}

std::optional<Ozet> ozet(const Json &c) {
  // Only the outer answer must be a map. A missing inner map leaves its own figures at "" or 0 and
  // the others intact.
  if (!c.is_object()) return std::nullopt;
  const Json &s = json::uye(c, "siparis");
  const Json &m = json::uye(c, "masa");
  const Json &t = json::uye(c, "tahmin");
  Ozet o;
  o.siparis = ozetMetni(s, "toplam");
  o.bekleyen = ozetMetni(s, "bekleyen");
  // Read again as a number because the text above is for showing, not comparing; doluSayi pairs
  // with doluMasa likewise.
  o.bekleyenSayi = ozetSayisi(s, "bekleyen");
  o.kaynaklar = kaynaklar(json::uye(s, "kaynaklar"));
  o.ciro = ozetSayisi(s, "ciro");
  o.doluMasa = ozetMetni(m, "dolu");
  o.doluSayi = ozetSayisi(m, "dolu");
  o.toplamMasa = ozetMetni(m, "toplam");
  o.kapananMasa = ozetMetni(m, "kapanan");
  o.acikTutar = ozetSayisi(m, "acikTutar");
  o.masaCirosu = ozetSayisi(m, "ciro");
  o.teslimDk = ozetMetni(t, "teslimDk");
  o.hazirlikDk = ozetMetni(t, "hazirlikDk");
  o.mutfakta = ozetMetni(t, "mutfak");
  return o;
}

QCoro::Task<std::optional<Ozet>> oku(QString f) {
  const Json c = co_await Agac::rpc(QStringLiteral("siparis_ozeti"), json::nesne("f", json::ss(f)));
  co_return ozet(c);
}

}  // namespace siparis_ozeti
