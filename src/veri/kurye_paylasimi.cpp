/*
 * Sends courier-sharing requests to the backend and reads some of the answers into typed records.
 * One group of coroutines forwards the caller's argument map and returns the answer untouched; the
 * others build the map themselves and pass the answer to a synchronous parser. paylasimlarimOku
 * joins the two, calling the raw paylasimlarim and then parsing. Nothing is cached, so a screen
 * has to read again to see the effect of a write.
 */
#include "veri/kurye_paylasimi.h"

#include <stdexcept>

#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"

namespace kurye_paylasimi {

namespace {

// Returns a reference, so the empty list is static to outlive the call. A missing list counts as
// empty; one of another type throws.
const Json &paylasimListesi(const Json &cevap, std::string_view ad) {
  static const Json bos = Json::array();
  if (!cevap.is_object()) return bos;
  const Json &v = json::uye(cevap, ad);
  if (v.is_null()) return bos;
  if (!v.is_array()) throw std::runtime_error("Beklenmeyen cevap.");
  return v;
}

}  // namespace

// The argument is taken by value, so the coroutine owns it and can move it into the call.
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

namespace {
// Anything but a list gives no couriers, and items that are no maps are skipped.
QList<PaylasimKuryesi> paylasimKuryeleri(const Json &liste) {
  QList<PaylasimKuryesi> l;
  if (liste.is_array())
    for (const Json &k : liste)
      if (k.is_object())
        l << PaylasimKuryesi{teslim_degeri::yazi(k, "tel"), json::metin(json::uye(k, "ad")),
                             json::dogruMu(k, "paylasimda")};
  return l;
}
QList<Paylasim> paylasimListesiOf(const Json &liste) {
  QList<Paylasim> l;
  if (liste.is_array())
    for (const Json &k : liste)
      if (k.is_object()) l << paylasim(k);
  return l;
}
}  // namespace

Paylasim paylasim(const Json &k) {
  Paylasim p;
  p.id = json::uye(k, "id");
  p.kimlik = teslim_degeri::yazi(p.id);
  p.durum = json::metin(json::uye(k, "durum"));
  p.firmaAdi = json::metin(json::uye(k, "firmaAdi"));
  p.ucret = json::metin(json::uye(k, "ucret"));
  p.notu = json::metin(json::uye(k, "notu"));
  p.kararNotu = json::metin(json::uye(k, "kararNotu"));
  p.firma = teslim_degeri::yazi(k, "firma");
  // An unreadable start falls back to 0, but the end stays optional, because a sharing without an
  // end is a valid case.
  p.bas = json::tamSayi(teslim_degeri::sayi(json::uye(k, "bas")), 0);
  // Converted once and then read in two forms, so the instant and the plain number come from the
  // same value.
  const Json bit = teslim_degeri::sayi(json::uye(k, "bit"));
  p.bit = json::msMi(bit);
  p.bitSayisi = json::gercekMi(bit);
  p.sayi = int(json::tamSayi(teslim_degeri::sayi(json::uye(k, "sayi")), 0));
  p.kuryeler = paylasimKuryeleri(json::uye(k, "kuryeler"));
  return p;
}

Paylasimlarim paylasimlarimOf(const Json &cevap) {
  const Json &v = json::harita(cevap);
  return Paylasimlarim{paylasimListesiOf(json::uye(v, "gelen")), paylasimListesiOf(json::uye(v, "giden")),
                       paylasimKuryeleri(json::uye(v, "kuryelerim"))};
}

QCoro::Task<Paylasimlarim> paylasimlarimOku(QString f) {
  const Json a = json::nesne("f", json::ss(f));
  const Json c = co_await paylasimlarim(a);
  // paylasimlarimOf reads a non-map as no sharings, so a malformed answer has to be caught here;
  // null is let through as an empty result.
  if (!c.is_object() && !c.is_null()) throw std::runtime_error("Kurye paylaşımları okunamadı.");
  co_return paylasimlarimOf(c);
}

// Whether a candidate can be chosen depends on "hat" being non-null, not on its text: a "hat" of 2
// makes him selectable, null does not.
QList<OrtakAday> ortakAdaylar(const Json &cevap) {
  QList<OrtakAday> l;
  for (const Json &a : json::liste(cevap))
    if (a.is_object())
      l << OrtakAday{teslim_degeri::yazi(a, "tel"),      teslim_degeri::yazi(a, "ad"),
                     teslim_degeri::yazi(a, "kuryeNo"),  teslim_degeri::yazi(a, "kaynak"),
                     teslim_degeri::yazi(a, "kaynakAd"), teslim_degeri::yazi(a, "hat"),
                     !json::uye(a, "hat").is_null()};
  return l;
}

QCoro::Task<QList<OrtakAday>> ortakAdaylariOku(QString f) {
  const Json arg = json::nesne("f", json::ss(f));
  const Json cevap = co_await Agac::rpc(QStringLiteral("ortak_kurye_adaylari"), arg);
  co_return ortakAdaylar(cevap);
}

// A wrongly typed list throws out of the whole parse, so no partial result is returned. By then
// the backend has already answered, so the error does not prove that no courier was added.
OrtakKullanim ortakKullanim(const Json &cevap) {
  OrtakKullanim k;
  for (const Json &e : paylasimListesi(cevap, "eklenen"))
    k.eklenen << OrtakEklenen{teslim_degeri::yazi(e, "ad"), teslim_degeri::yazi(e, "hat")};
  for (const Json &e : paylasimListesi(cevap, "eklenemeyen")) {
    const Json &ad = json::uye(e, "ad");
    // The phone replaces the name only when "ad" is null; an empty name stays empty.
    k.eklenemeyen << OrtakEklenemeyen{ad.is_null() ? teslim_degeri::yazi(e, "tel") : teslim_degeri::yazi(ad),
                                      teslim_degeri::yazi(e, "sebep")};
  }
  return k;
}

QCoro::Task<OrtakKullanim> ortakKullan(QString f, QStringList teller) {
  // Starts as an array so that an empty selection is sent as an empty list, not as null. Phones go
  // out in the given order, duplicates included.
  Json t = Json::array();
  for (const QString &tel : std::as_const(teller)) t.push_back(json::ss(tel));
  const Json arg = json::nesne("f", json::ss(f), "teller", std::move(t));
  const Json cevap = co_await Agac::rpc(QStringLiteral("kuryeleri_ortak_kullan"), arg);
  co_return ortakKullanim(cevap);
}

}  // namespace kurye_paylasimi
