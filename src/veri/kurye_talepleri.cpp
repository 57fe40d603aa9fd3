/*
 * Carries the courier requests both ways: the coroutines send an argument map to the backend, and
 * the `...Of` functions turn an answer into records for the screens. The two halves do not call
 * each other, so a caller passes the awaited JSON on to the matching reader. The three reads of
 * requests and jobs go through `talepCevabi`, which settles null and wrong answers first; the
 * writes and `araciDurumu` hand back whatever arrived. No state is held here.
 */
#include "veri/kurye_talepleri.h"

#include <stdexcept>

#include "platform/json_haritalari.h"
#include "veri/teslim_degeri.h"
#include "zemvar/agac.h"

namespace kurye_talepleri {

namespace {

using teslim_degeri::yazi;

const char *const kGunAdlari[7] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};

// Serves both sides: `talepOf` gives it a whole answer, `firmaTalepleriOf` one list item, where
// the request keys sit beside "firma".
Talep talepKaydi(const Json &m) {
  Talep t;
  const Json &s = json::uye(m, "sabit");
  // Without a "sabit" map the optional stays unset, which differs from a fixed request whose total
  // is empty.
  if (s.is_object()) {
    Sabit sabit;
    sabit.toplam = yazi(s, "toplam");
    sabit.toplamSayi = json::gercek(teslim_degeri::sayi(json::uye(s, "toplam")), 0);
    for (const Json &a : json::haritalar(json::uye(s, "araliklar")))
      sabit.araliklar << Aralik{yazi(a, "bas"), yazi(a, "bit"), yazi(a, "sayi")};
    t.sabit = std::move(sabit);
  }
  for (const Json &d : json::haritalar(json::uye(m, "destek")))
    t.destek << DestekTalebi{json::uye(d, "id"), yazi(d, "id"),  yazi(d, "durum"), yazi(d, "gun"),
                             yazi(d, "bas"),     yazi(d, "bit"), yazi(d, "sayi")};
  for (const Json &k : json::haritalar(json::uye(m, "kuryeler"))) {
    MesaiKuryesi mk;
    mk.ad = yazi(k, "ad");
    const Json &program = json::harita(json::uye(k, "program"));
    // Days are looked up by name, so the order of the keys in the answer does not matter:
    // "Çarşamba" lands in slot 2. A day that fails `calismaGunu` leaves its slot unset, and the
    // later days keep their positions.
    for (int i = 0; i < 7; ++i) {
      const Json &gun = json::harita(json::uye(program, kGunAdlari[i]));
      if (calismaGunu(gun)) mk.gunler[i] = MesaiGunu{yazi(gun, "baslangic"), yazi(gun, "bitis")};
    }
    t.kuryeler << std::move(mk);
  }
  return t;
}

// The answer of a read when it is of the kind asked for (null: an empty one).
Json talepCevabi(Json cevap, bool liste, const char *hata) {
  // Null is settled before the kind check, which would otherwise reject it. With `liste` true,
  // null gives [], while {} goes on to the check and throws.
  if (cevap.is_null()) return liste ? Json::array() : Json::object();
  if (liste ? !cevap.is_array() : !cevap.is_object()) throw std::runtime_error(hata);
  return cevap;
}

}  // namespace

bool calismaGunu(const Json &gun) {
  if (!gun.is_object() || gun.empty()) return false;
  // A day off comes in two forms, the flag "izin" and the word "izin" in "baslangic"; either rules
  // the day out even when "bitis" is filled.
  if (json::dogruMu(gun, "izin")) return false;
  const QString bas = yazi(gun, "baslangic");
  const QString bit = yazi(gun, "bitis");
  return !bas.isEmpty() && bas != QLatin1String("izin") && !bit.isEmpty();
}

Talep talepOf(const Json &cevap) { return talepKaydi(json::harita(cevap)); }

QList<FirmaTalebi> firmaTalepleriOf(const Json &cevap) {
  QList<FirmaTalebi> l;
  for (const Json &e : json::haritalar(cevap))
    l << FirmaTalebi{yazi(e, "firma"), yazi(e, "firmaAdi"), talepKaydi(e)};
  return l;
}

AraciDurumu araciDurumuOf(const Json &cevap) {
  AraciDurumu d;
  for (const Json &k : json::haritalar(json::uye(cevap, "kuryeler")))
    d.kuryeler << DestekKuryesi{yazi(k, "tel"), yazi(k, "ad"), yazi(k, "tur")};
  for (const Json &i : json::haritalar(json::uye(cevap, "isler")))
    d.isler << GonderilenIs{yazi(i, "gun"), yazi(i, "bas"),      yazi(i, "bit"),
                            yazi(i, "ad"),  yazi(i, "firmaAdi"), yazi(i, "durum")};
  d.sinir = yazi(cevap, "sinir");
  return d;
}

QList<DestekIsi> destekIsleriOf(const Json &cevap) {
  QList<DestekIsi> l;
  for (const Json &i : json::haritalar(cevap))
    l << DestekIsi{json::uye(i, "id"),   yazi(i, "id"),  yazi(i, "ad"),  yazi(i, "tur"), yazi(i, "kaynak"),
                   yazi(i, "kaynakAdi"), yazi(i, "gun"), yazi(i, "bas"), yazi(i, "bit"), yazi(i, "durum")};
  return l;
}

QCoro::Task<Json> talep(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("firma_kurye_talebi"), std::move(arguman));
  co_return talepCevabi(std::move(c), false, "Kurye talebi okunamadı.");
}

QCoro::Task<Json> sabitYaz(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("sabit_kurye_talebi_yaz"), std::move(arguman));
}

QCoro::Task<Json> destekAc(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("destek_kurye_talebi_ac"), std::move(arguman));
}

QCoro::Task<Json> destekDurumu(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("destek_kurye_talebi_durum"), std::move(arguman));
}

QCoro::Task<Json> araciTalepleri(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("araci_firma_talepleri"), std::move(arguman));
  // The `true` asks for a list, so an empty map from the backend is a failure here, not an
  // organisation without clients.
  co_return talepCevabi(std::move(c), true, "Firma talepleri okunamadı.");
}

QCoro::Task<Json> araciDurumu(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("araci_destek_durumu"), std::move(arguman));
}

QCoro::Task<Json> araciGonder(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("araci_destek_gonder"), std::move(arguman));
}

QCoro::Task<Json> destekIsleri(Json arguman) {
  Json c = co_await Agac::rpc(QStringLiteral("firma_destek_isleri"), std::move(arguman));
  co_return talepCevabi(std::move(c), true, "Destek işleri okunamadı.");
}

QCoro::Task<Json> destekYanitla(Json arguman) {
  co_return co_await Agac::rpc(QStringLiteral("firma_destek_yanitla"), std::move(arguman));
}

}  // namespace kurye_talepleri
