// The backend calls of the business's AI assistant: its stored chat, the
// suggestions' decisions and the procedures an approved suggestion runs, the
// automatic mode and the approval overlay's display choice. Every call
// passes the backend's failure on unchanged; the screens word it.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace yz_islem {

// "yz_sohbetim" {"f"} and "yz_sohbet_yaz" {"f", "mesajlar"}.
QCoro::Task<Json> sohbetim(QString kod);
QCoro::Task<> sohbetYaz(QString kod, Json mesajlar);
// "kanallarim" {"f"}: the whole answer.
QCoro::Task<Json> kanallarim(QString kod);
// "kendi_sitem" {"f"}.
QCoro::Task<Json> kendiSitem(QString kod);

// "yz_oneri_karari" {"oneri", "karar"}.
QCoro::Task<> oneriKarari(Json oneri, QString karar);
// "sikayet_karari" {"f", "sikayet", "eksik_gonder"}.
QCoro::Task<Json> sikayetKarari(QString kod, Json sikayet, bool eksikGonder);
// "ice_aktar" {"f", "tur", "satirlar", "aktarim": null, "dosya", "musteri": false}.
QCoro::Task<Json> iceAktar(QString kod, Json tur, Json satirlar, QString dosya);
// "kanal_secimi_kaydet" {"f", "seviye", "ozel", "platformlar", "notlar", "kaynak": "yz"}.
QCoro::Task<> kanalSecimiKaydet(QString kod, Json seviye, Json ozel, Json platformlar, Json notlar);
// "masa_plani_uygula", "yogunluk_ayari_uygula" or "gider_oneri_uygula" {"f", "oneri"};
// `tur` is the suggestion's kind.
QCoro::Task<Json> oneriUygula(QString tur, QString kod, Json oneri);

// The automatic mode: "otomatik_durumum" {"f"}, "otomatik_seviye" {"f", "seviye"},
// "otomatik_ayarla" / "otomatik_siklik" / "otomatik_geri_al" {"f", ...}.
QCoro::Task<Json> otomatikDurumum(QString kod);
QCoro::Task<Json> otomatikSeviye(QString kod, QString seviye);
QCoro::Task<Json> otomatikAyarla(QString kod, Json arguman);
QCoro::Task<Json> otomatikSiklik(QString kod, QString siklik);
QCoro::Task<Json> otomatikGeriAl(QString kod, Json islem);

// The approval overlay's display choice: "yz_onay_ekrani" {"f"} and
// "yz_onay_ekrani_ayarla" {"f", "ekran"}.
QCoro::Task<Json> onayEkrani(QString kod);
QCoro::Task<> onayEkraniAyarla(QString kod, QString ekran);

}  // namespace yz_islem
