// Courier requests between a business and its courier management
// organisation, as the request screens read and write them: the business's
// fixed daily need, its support requests and the couriers it was sent
// ("firma_kurye_talebi"), the organisation's view of every client
// ("araci_firma_talepleri") and of its own couriers and jobs
// ("araci_destek_durumu"), and the support jobs that come to a business
// ("firma_destek_isleri"), with the writes of each. Every procedure takes the
// argument map as the caller builds it and gives the answer as received
// (the request screens call them through `teslim_firma::yaz` and
// `teslim_firma::rpcDene`); failures reach the caller. A list or request
// read whose answer is of the wrong kind fails with its own text, so that
// what the screen showed before stays. The answers read become the typed
// records below, which the screens show.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/json.h"

namespace kurye_talepleri {

// Texts are as received (a number as its digits), empty when missing; list
// items that are no map are skipped.

// One hour range of the fixed daily need.
struct Aralik {
  QString bas, bit, sayi;
};
// The fixed daily need.
struct Sabit {
  QString toplam;
  double toplamSayi = 0;  // the total as a number (a numeric text too), 0 when unreadable
  QList<Aralik> araliklar;
};
// One support request of a business.
struct DestekTalebi {
  Json id;         // as received, sent back with a change
  QString kimlik;  // the id as text
  QString durum, gun, bas, bit, sayi;
};
// The working hours of one day of a courier's week.
struct MesaiGunu {
  QString bas, bit;
};
// A courier sent to the business with his week from Monday; a day off (or
// one that cannot be read as a working day) has none.
struct MesaiKuryesi {
  QString ad;
  std::array<std::optional<MesaiGunu>, 7> gunler;
};
// The business's request to one organisation.
struct Talep {
  std::optional<Sabit> sabit;  // none without a fixed request
  QList<DestekTalebi> destek;
  QList<MesaiKuryesi> kuryeler;
};
// One client business as the organisation sees it.
struct FirmaTalebi {
  QString firma, firmaAdi;
  Talep talep;
};
// A courier the organisation can send.
struct DestekKuryesi {
  QString tel, ad, tur;
};
// A job the organisation has sent.
struct GonderilenIs {
  QString gun, bas, bit, ad, firmaAdi, durum;
};
// The organisation's couriers, the jobs it sent and its limit.
struct AraciDurumu {
  QList<DestekKuryesi> kuryeler;
  QList<GonderilenIs> isler;
  QString sinir;
};
// A support job that came to a business.
struct DestekIsi {
  Json id;         // as received, sent back with the answer
  QString kimlik;  // the id as text
  QString ad, tur, kaynak, kaynakAdi, gun, bas, bit, durum;
};

// A day of a weekly program is a working day: a non-empty map, `izin` not
// true, `baslangic` neither empty nor "izin", `bitis` not empty.
bool calismaGunu(const Json &gun);
// The request in a "firma_kurye_talebi" answer (anything but a map: none).
Talep talepOf(const Json &cevap);
// The clients in an "araci_firma_talepleri" answer.
QList<FirmaTalebi> firmaTalepleriOf(const Json &cevap);
// The state in an "araci_destek_durumu" answer (anything but a map: empty).
AraciDurumu araciDurumuOf(const Json &cevap);
// The jobs in a "firma_destek_isleri" answer.
QList<DestekIsi> destekIsleriOf(const Json &cevap);

// "firma_kurye_talebi" {"f", "a"}: the fixed request ("sabit"), the support
// requests ("destek") and the couriers sent ("kuryeler") of the business `f`
// at the organisation `a`; null gives an empty map, an answer that is no map
// fails with "Kurye talebi okunamadı.".
QCoro::Task<Json> talep(Json arguman);
// "sabit_kurye_talebi_yaz" {"f", "a", "toplam", "araliklar"}: the fixed daily
// need written (a null "toplam" takes it back).
QCoro::Task<Json> sabitYaz(Json arguman);
// "destek_kurye_talebi_ac" {"f", "a", "gun", "p_bas", "p_bit", "sayi"}.
QCoro::Task<Json> destekAc(Json arguman);
// "destek_kurye_talebi_durum" {"f", "iid", "durum"}: a support request
// cancelled ("iptal") or marked fulfilled ("karsilandi").
QCoro::Task<Json> destekDurumu(Json arguman);

// "araci_firma_talepleri" {"a"}: every client's requests; null gives none, an
// answer that is no list fails with "Firma talepleri okunamadı.".
QCoro::Task<Json> araciTalepleri(Json arguman);
// "araci_destek_durumu" {"a"}: the organisation's couriers ("kuryeler"), the
// jobs it sent ("isler") and its limit ("sinir"), as received (the form reads
// anything but a map as an empty state).
QCoro::Task<Json> araciDurumu(Json arguman);
// "araci_destek_gonder" {"a", "t", "firma", "gun", "p_bas", "p_bit", "talep"}.
QCoro::Task<Json> araciGonder(Json arguman);

// "firma_destek_isleri" {"f"}: the support jobs that came to the business;
// null gives none, an answer that is no list fails with "Destek işleri
// okunamadı.".
QCoro::Task<Json> destekIsleri(Json arguman);
// "firma_destek_yanitla" {"f", "iid", "kabul", "gun", "p_bas", "p_bit",
// "sigorta"}.
QCoro::Task<Json> destekYanitla(Json arguman);

}  // namespace kurye_talepleri
