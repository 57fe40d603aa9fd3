/*
 * Flattens a courier's profile map into the record the profile card shows. The fresh read and the
 * kept copy both end in `kayit`, so the card gets the same shape from either, and an answer that
 * is no map ends as nothing before it gets there. Images skip that step and come back as text.
 * Nothing is remembered between calls.
 */
#include "veri/kurye_profili.h"

#include "veri/mesai_islem.h"
#include "zemvar/deger.h"

namespace kurye_profili {

namespace {

const char *const kBelgeTurleri[] = {"ehliyet", "src", "ikametgah"};

}  // namespace

AcilDurum acilDurum(const Json &acil) {
  return AcilDurum{deger::yazi(acil, "ad"), deger::yazi(acil, "yakinlik"), deger::yazi(acil, "tel")};
}

Kayit kayit(const Json &p) {
  Kayit k;
  k.adSoyad = deger::yazi(p, "adSoyad");
  k.kisiNo = deger::yazi(p, "kisiNo");
  k.telefon = deger::yazi(p, "telefon");
  k.adres = deger::yazi(p, "adres");
  k.iban = deger::yazi(p, "iban");
  k.basvuru = json::dogruMu(p, "basvuru");
  if (const Json &acil = json::uye(p, "acilDurum"); acil.is_object()) k.acilDurum = acilDurum(acil);
  const Json &arac = json::uye(p, "arac");
  k.aracVar = arac.is_object();
  k.aracTuru = deger::yazi(arac, "tur");
  k.plaka = deger::yazi(arac, "plaka");

  // Collected once as text, since the photo and the document loop below both search it.
  QStringList gorseller;
  for (const Json &g : json::liste(json::uye(p, "gorseller"))) gorseller << deger::metinHali(g);
  k.fotoVar = gorseller.contains(QStringLiteral("foto"));

  const Json &belgeler = json::harita(json::uye(p, "belgeler"));
  for (const char *tur : kBelgeTurleri) {
    Belge b;
    b.tur = QString::fromLatin1(tur);
    const Json &kayit = json::uye(belgeler, tur);
    b.gorselVar = gorseller.contains(b.tur);
    // The key alone counts: an entry that is null still makes the document present, just without
    // an expiry of its own.
    b.var = belgeler.contains(tur) || b.gorselVar;
    // A copy, because the licence branch may put the expiry from "arac" in its place.
    Json bitis = kayit.is_object() ? json::uye(kayit, "bitis") : Json();
    if (b.tur == QLatin1String("ehliyet")) {
      const Json &aracHaritasi = json::harita(arac);
      b.sinif = deger::yazi(aracHaritasi, "ehliyetSinifi");
      const Json &aracBitis = json::uye(aracHaritasi, "ehliyetBitis");
      // With an "ehliyetSinifi" of "B" and nothing under "belgeler", the licence is present with
      // class B.
      if (!b.sinif.isEmpty() || !aracBitis.is_null()) b.var = true;
      // The document's own expiry wins whenever it is there, even unreadable.
      if (bitis.is_null()) bitis = aracBitis;
    }
    b.bitis = json::gercekMi(bitis);
    k.belgeler << b;
  }
  return k;
}

QCoro::Task<std::optional<Kayit>> oku(QString tel) {
  const std::optional<Json> p = co_await Mesai::kuryeProfiliOzetli(tel);
  if (!p || !p->is_object()) co_return std::nullopt;
  co_return kayit(*p);
}

QCoro::Task<std::optional<Kayit>> onbellek(QString tel) {
  const std::optional<Json> p = co_await Mesai::kuryeProfiliOnbellek(tel);
  if (!p || !p->is_object()) co_return std::nullopt;
  co_return kayit(*p);
}

QCoro::Task<std::optional<QString>> gorsel(QString tel, QString tur) {
  co_return co_await Mesai::kuryeGorseli(tel, tur);
}

}  // namespace kurye_profili
