// The calls of the main panel's warning strips: the managers' important
// warnings, the couriers' location requests and the emergency alarms, read
// and answered. Each list comes back as its map items in order (an answer
// that is no list has none); the strips (src/ortak/isletme_panel/
// isletme_panel_uyarilar) show them.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include "platform/json.h"

namespace panel_uyarilari {

// The map items of a list answer in order; none for anything else.
QList<Json> haritalar(const Json &cevap);

// Every call throws on failure.
// "onemli_uyarilarim" {"alici_turu" "yonetici", "a"}.
QCoro::Task<QList<Json>> onemliUyarilar(QString kod);
// "onemli_uyari_okundu" {"idler"}.
QCoro::Task<> onemliUyarilarOkundu(Json idler);
// "konum_taleplerim" {"f"}.
QCoro::Task<QList<Json>> konumTalepleri(QString kod);
// "konum_talebi_yanitla" {"f", "talep", "islem"}: the requests left.
QCoro::Task<QList<Json>> konumTalebiYanitla(QString kod, Json talep, QString islem);
// "acil_uyarilarim" {"f"}.
QCoro::Task<QList<Json>> acilUyarilar(QString kod);
// "acil_uyari_onayla" {"f", "olay", "ad" null}.
QCoro::Task<> acilUyariOnayla(QString kod, Json olay);

}  // namespace panel_uyarilari
