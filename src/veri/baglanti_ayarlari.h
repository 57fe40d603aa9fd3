// The changes of the connections card and its e-document row: saving,
// testing and removing a platform connection ("baglanti_kaydet", the edge
// function "baglanti", "baglanti_kaldir") and the integrator's settings
// ("e_belge_ayari_kaydet", the edge function "e-belge",
// "e_belge_ayari_kaldir"). The reads are veri/isletme_kayitlari
// (`baglantilar::oku`, `e_belge::ayar`). Every call passes the backend's
// failure on unchanged and gives the answer as received.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace baglanti_ayarlari {

// {"f", "tur", "degerler"}: the field values of the connection of kind `tur`
// (untouched secret fields as empty texts); the answer is the connections.
QCoro::Task<Json> kaydet(QString kod, Json tur, Json degerler);
// {"f", "tur"}: removes the connection and its stored keys.
QCoro::Task<Json> kaldir(QString kod, Json tur);
// The test of a connection: {"firma", "tur"} with "?dene=1".
QCoro::Task<Json> dene(QString kod, Json tur);

// {"f", "saglayici", "ortam", "degerler", "varsayilan_kdv", "kategori_kdv"}:
// the integrator's settings; the answer is the e-document setting.
QCoro::Task<Json> eBelgeKaydet(QString kod, QString saglayici, QString ortam, Json degerler,
                               Json varsayilanKdv, Json kategoriKdv);
// {"f"}: removes the integrator and its stored keys.
QCoro::Task<Json> eBelgeKaldir(QString kod);
// The test of the integrator: {"firma"} with "?dene=1".
QCoro::Task<Json> eBelgeDene(QString kod);

}  // namespace baglanti_ayarlari
