/*
 * Each remote question of the shell becomes one awaited call by name here: arguments packed into a
 * Json map, the answer unpacked into a plain record or text. The code keeps no state of its own;
 * the session client, the realtime client and the courier switch belong to the classes it calls.
 * Nothing is caught, so a failed call passes through the await to the caller. Some calls build on
 * each other: the id from kodsuzErisimIste is what kodsuzErisimDurumu asks about, and canliKur has
 * an effect only once the session has a client.
 */
#include "ekranlar/ekranlar_arka.h"

#include "platform/gercek_zamanli_istemci.h"
#include "platform/gercek_zamanli_kurulum.h"
#include "zemvar/agac.h"
#include "zemvar/deger.h"
#include "zemvar/oturum.h"

namespace ekranlar_arka {

namespace {

std::optional<QString> _metin(const Json &m, const char *ad) { return json::metinMi(json::uye(m, ad)); }

}  // namespace

void canliKur() {
  // Both checks matter: the first keeps a second call from setting realtime up again, the second
  // makes a call before the session has its client do nothing, silently.
  if (!GercekZamanliIstemci::ortak() && Oturum::istemci()) gercekZamanliKur(Oturum::istemci());
}

void canliKonumlariAc() { Agac::canliKonumlar = true; }

// The text arguments of these coroutines are taken by value, so they live in the coroutine's
// frame; a reference could dangle once the caller moves on during an await.
QCoro::Task<bool> merkezIzliyorMu(QString firma) {
  Json arg = Json::object();
  arg["f"] = json::ss(firma);
  const Json izliyor = co_await Agac::rpc(QStringLiteral("merkez_izliyor_muyum"), arg);
  co_return json::dogruMu(izliyor);
}

Json gecikmeAyari(const Json &profil) {
  const Json &g = json::uye(profil, "gecikme");
  // The result is a copy, so it may outlive `profil`. A list, number or text under "gecikme" gives
  // null too.
  return g.is_object() ? g : Json();
}

bool yalnizOnay(const Json &yetki) {
  // "ana" outweighs "yalnizOnay": with both true the answer is false.
  return json::dogruMu(yetki, "yalnizOnay") && !json::dogruMu(yetki, "ana");
}

bool saltOkunur(const Json &yetki) { return json::dogruMu(yetki, "saltOkunur"); }

QString cihazAdi(const Json &yetki) {
  const Json &ad = json::uye(yetki, "ad");
  return ad.is_string() ? json::qs(ad.get<std::string>()) : QString();
}

QCoro::Task<KapiDurumu> kodKapisi(QString firma) {
  const Json arg = Json{{"f", json::ss(firma)}};
  const Json c = json::harita(co_await Agac::rpc(QStringLiteral("kod_kapisi"), arg));
  KapiDurumu d;
  d.gerekli = json::dogruMu(c, "gerekli");
  d.kapsam = json::dogruMu(c, "kapsam");
  d.rol = _metin(c, "rol");
  co_return d;
}

QCoro::Task<KodAcilisi> kodKapisiAc(QString kod, QString firma) {
  const Json arg = Json{{"kod", json::ss(kod)}, {"f", json::ss(firma)}};
  const Json c = json::harita(co_await Agac::rpc(QStringLiteral("kod_kapisi_ac"), arg));
  KodAcilisi a;
  a.tamam = json::dogruMu(c, "tamam");
  a.hata = _metin(c, "hata");
  a.rol = _metin(c, "rol");
  a.firma = _metin(c, "firma");
  a.ad = _metin(c, "ad");
  co_return a;
}

QCoro::Task<std::optional<KodsuzIstek>> kodsuzErisimIste(QString firma) {
  const Json arg = Json{{"f", json::ss(firma)}};
  const Json c = co_await Agac::rpc(QStringLiteral("kodsuz_erisim_iste"), arg);
  if (!c.is_object()) co_return std::nullopt;
  KodsuzIstek k;
  k.durum = _metin(c, "durum").value_or(QStringLiteral("bekliyor"));
  k.id = json::tamSayi(json::uye(c, "id"));
  co_return k;
}

QCoro::Task<std::optional<KodsuzDurum>> kodsuzErisimDurumu(qint64 id) {
  const Json arg = Json{{"id", id}};
  const Json c = co_await Agac::rpc(QStringLiteral("kodsuz_erisim_durumu"), arg);
  if (!c.is_object()) co_return std::nullopt;
  KodsuzDurum d;
  d.acildi = json::dogruMu(c, "acildi");
  // Unlike in kodsuzErisimIste, a state that is not given stays empty here and does not become
  // "bekliyor".
  d.durum = _metin(c, "durum").value_or(QString());
  co_return d;
}

QCoro::Task<std::optional<Kosullar>> kosulDurumum() {
  const Json bos = Json::object();
  const Json cevap = co_await Agac::rpc(QStringLiteral("kosul_durumum"), bos);
  if (!cevap.is_object()) co_return std::nullopt;
  Kosullar k;
  k.gerekli = json::dogruMu(json::uye(cevap, "gerekli"));
  const Json &baslik = json::uye(cevap, "baslik");
  // Only null or a missing field leaves the optional unset; an empty text still counts as given.
  if (!baslik.is_null()) k.baslik = deger::metinHali(baslik);
  const Json &onay = json::uye(cevap, "onay");
  if (!onay.is_null()) k.onay = deger::metinHali(onay);
  const Json &maddeler = json::uye(cevap, "maddeler");
  if (maddeler.is_array())
    for (const auto &m : maddeler) k.maddeler << deger::metinHali(m);
  co_return k;
}

QCoro::Task<> kosullariOnayla() {
  Json arg = Json::object();
  arg["rol"] = "isletme";
  co_await Agac::rpc(QStringLiteral("kosullari_onayla"), arg);
}

QCoro::Task<> hesapAc(QString eposta, QString sifre) {
  Json govde = Json::object();
  govde["is"] = "kayit";
  govde["eposta"] = json::ss(eposta);
  govde["sifre"] = json::ss(sifre);
  co_await Oturum::fonksiyon(govde);
}

QCoro::Task<QString> kayitOlustur(KayitBilgisi k) {
  Json arg = Json::object();
  arg["telefon"] = json::ss(k.telefon);
  arg["vergi_no"] = json::ss(k.vergiNo);
  arg["ad_soyad"] = json::ss(k.adSoyad);
  arg["eposta"] = json::ss(k.eposta);
  // The name's key, the procedure and the answer's number field all depend on `araci` and must
  // change together.
  arg[k.araci ? "kurum_adi" : "firma_adi"] = json::ss(k.firmaAdi);
  const QString ad = k.araci ? QStringLiteral("araci_kaydi_olustur") : QStringLiteral("firma_kaydi_olustur");
  const Json cevap = co_await Agac::rpc(ad, arg);
  const Json &no = json::uye(cevap, k.araci ? "araciNo" : "firmaNo");
  if (no.is_null()) co_return QString();
  // A numeric 1042 is dumped as 1042; a text must not be dumped, as its quotes would stay. Null is
  // handled before, or it would come out as the word null.
  co_return no.is_string() ? json::qs(no.get<std::string>()) : json::qs(no.dump());
}

QCoro::Task<> cihazSifirlamaIste(QString cihaz, QString aciklama) {
  Json arg = Json::object();
  arg["cihaz"] = json::ss(cihaz);
  arg["aciklama"] = json::ss(aciklama);
  co_await Agac::rpc(QStringLiteral("cihaz_sifirlama_iste"), arg);
}

MerkezOzeti merkezOzeti(const Json &durum) {
  auto alanMetni = [](const Json &m, const char *anahtar) { return deger::metinHali(json::uye(m, anahtar)); };
  MerkezOzeti o;
  o.acik = json::dogruMu(durum, "acik");
  if (const Json &ad = json::uye(durum, "merkezAd"); ad.is_string())
    o.merkezAd = json::qs(ad.get<std::string>());
  o.rol = alanMetni(durum, "rol");
  const Json &isletmeler = json::uye(durum, "isletmeler");
  if (isletmeler.is_array()) {
    // Counts entries of any kind, while codes come from maps only: two maps and a null give 3 here
    // and 2 codes, so the two need not match.
    o.isletmeSayisi = int(isletmeler.size());
    for (const auto &i : isletmeler)
      if (i.is_object()) o.isletmeKodlari << alanMetni(i, "kod");
  }
  const Json &dugumler = json::uye(durum, "dugumler");
  if (dugumler.is_array())
    for (const auto &d : dugumler) {
      if (!d.is_object()) continue;
      MerkezDugumu m;
      // Left unset for a node without a business, which keeps it distinct from an empty code.
      if (!json::uye(d, "firma").is_null()) m.firma = alanMetni(d, "firma");
      m.tur = alanMetni(d, "tur");
      m.iliski = alanMetni(d, "iliski");
      m.franchise = json::dogruMu(d, "franchise");
      o.dugumler << m;
    }
  return o;
}

}  // namespace ekranlar_arka
