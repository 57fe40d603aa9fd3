// Smaller records of a business that several screens read or write: its
// connections ("baglantilarim"), its general pool state
// ("firma_havuz_durumu") and the leaving of it ("firma_havuzdan_ayril"), its
// e-document setting ("e_belge_ayari") and drafts, the base of its
// preparation estimate ("hazirlik_tabani_yaz") and its customers
// ("musteri_ara", "alim_firma_ara", "musteri_kaydet"), and the
// numbers of businesses by code ("isletme_numaralari"). Answers come
// as received; each screen reads them with its own rules. Failures reach the
// caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include "platform/json.h"

namespace baglantilar {
// The connections of `kod` (a list of maps with "tur" and "durum").
QCoro::Task<Json> oku(QString kod);
}  // namespace baglantilar

namespace genel_havuz {
// The general pool state of `kod` as received: a map with "durum" ("uye" a
// member, "istek" an application waiting), "kurumKod" (the pool's owner) and
// "havuzAdi".
QCoro::Task<Json> durum(QString kod);
// A member of the general pool: the state is a map whose "durum" is "uye"
// and whose "kurumKod" (an absent one counts as empty) begins with "genel".
bool uyeMi(const Json &durum);
// "firma_havuzdan_ayril" {"firma"}: leaves the general pool.
QCoro::Task<> ayril(QString kod);
// "genel_havuz_basvurusundan_vazgec" {"f"}: takes back a waiting application.
QCoro::Task<Json> basvurudanVazgec(Json arguman);
}  // namespace genel_havuz

namespace e_belge {
// The e-document setting of `kod` (a map; "bagli" when connected).
QCoro::Task<Json> ayar(QString kod);
// Makes the draft of a sale's document ("e_belge_taslak_olustur") with the
// arguments as given ("f", "kaynak", "kaynak_id", "alici", "tur"); the
// answer as received.
QCoro::Task<Json> taslakOlustur(Json arguman);
}  // namespace e_belge

namespace hazirlik {
// Writes the base minutes of the preparation estimate: `dk` a number, or null
// to keep it and only mark the weekly question asked.
QCoro::Task<> tabanYaz(QString kod, Json dk);
}  // namespace hazirlik

namespace isletme_numaralari {
// The numbers of the given businesses: a map from code to number as the
// backend sends it.
QCoro::Task<Json> oku(QStringList kodlar);
}  // namespace isletme_numaralari

namespace musteriler {
// At most `n` customers of `kod` matching `q`, in the backend's order.
QCoro::Task<Json> ara(QString kod, QString q, int n);
// At most `n` supplier firms of `kod` matching `q` (the purchase form).
QCoro::Task<Json> firmaAra(QString kod, QString q, int n);
// Saves a customer record (`istek` with "f", "tel", "ad", ...).
QCoro::Task<> kaydet(Json istek);
}  // namespace musteriler
