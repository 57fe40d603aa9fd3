// The backend calls the business's AI shares with other screens: the
// channels' read and choice (the settings and the assistant), the business's
// own web site and the AI-built site's procedures (the web shop's panels and
// the assistant's site panel). The assistant's own calls live in its home
// (src/asistan/asistan_arka.h). Every call passes the backend's failure on
// unchanged; the screens word it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace yz_islem {

// "kanallarim" {"f"}: the whole answer.
QCoro::Task<Json> kanallarim(QString kod);
// "kanal_secimi_kaydet" {"f", "seviye", "ozel", "platformlar", "notlar",
// "kaynak": "yz"}: the channel choice of an approved suggestion.
QCoro::Task<> kanalSecimiKaydet(QString kod, Json seviye, Json ozel, Json platformlar, Json notlar);
// "kendi_sitem" {"f"}.
QCoro::Task<Json> kendiSitem(QString kod);
// "kendi_site_anahtarlari" {"f", "degerler"} and "kendi_site_kaldir" {"f"}.
QCoro::Task<> kendiSiteAnahtarlari(QString kod, Json degerler);
QCoro::Task<> kendiSiteKaldir(QString kod);
// One of the AI-built site's procedures ("firma_sitesi_hazir_kur",
// "firma_sitesi_yayinla", "site_telefon_gizle", "firma_sitesi_ayarla") with
// {"f"} followed by the keys of `ek`; any other name is refused unsent.
QCoro::Task<Json> firmaSitesi(QString yordam, QString kod, Json ek);

}  // namespace yz_islem
