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
// "kendi_site_anahtarlari" {"f", "degerler"} and "kendi_site_kaldir" {"f"}.
QCoro::Task<> kendiSiteAnahtarlari(QString kod, Json degerler);
QCoro::Task<> kendiSiteKaldir(QString kod);
// One of the AI-built site's procedures ("firma_sitesi_hazir_kur",
// "firma_sitesi_yayinla", "site_telefon_gizle", "firma_sitesi_ayarla") with
// {"f"} followed by the keys of `ek`; any other name is refused unsent.
QCoro::Task<Json> firmaSitesi(QString yordam, QString kod, Json ek);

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

// The AI provider: "yz_saglayici_durumu" {"f"} and "yz_saglayici_ayarla"
// {"f", "saglayici", "model", "adres", "anahtar"} (all five, in this order).
QCoro::Task<Json> saglayiciDurumu(QString kod);
QCoro::Task<Json> saglayiciAyarla(QString kod, QString saglayici, Json model, Json adres, Json anahtar);
// The test of the stored provider: "yz-asistan" {"saglayiciDene": code}.
QCoro::Task<Json> saglayiciDene(QString kod);

// The AI's log: "yz_gunluk_kayitlarim" {"f", "kanal", "gun"} (both always sent,
// null when unset), paging also with "once". The business's instructions:
// "yz_firma_kurallari" {"f"}, "yz_firma_kurali_ekle" {"f", "metin"},
// "yz_firma_kurali_sil" {"f", "kural"}; the last two answer the whole list.
QCoro::Task<Json> gunlukKayitlarim(QString kod, Json kanal, Json gun, Json once);
QCoro::Task<Json> firmaKurallari(QString kod);
QCoro::Task<Json> firmaKuraliEkle(QString kod, QString metin);
QCoro::Task<Json> firmaKuraliSil(QString kod, Json kural);

// Requests to the platform's team, each answering the whole list:
// "yz_isteklerim" {"f"}, "yz_istek_gonder" {"f", "istek", "metin"},
// "yz_istek_sil" {"f", "istek"}.
QCoro::Task<Json> isteklerim(QString kod);
QCoro::Task<Json> istekGonder(QString kod, Json istek, QString metin);
QCoro::Task<Json> istekSil(QString kod, Json istek);

// The AI's WhatsApp conversations of today: "wa_konusmalar" {"f"},
// "wa_konusma" {"f", "tel"} (a read the backend takes as the owner holding
// it), "wa_patron_yaz" {"f", "tel", "metin"}, "wa_birak" {"f", "tel", "karar"}.
QCoro::Task<Json> waKonusmalar(QString kod);
QCoro::Task<Json> waKonusma(QString kod, QString tel);
QCoro::Task<> waPatronYaz(QString kod, QString tel, QString metin);
QCoro::Task<> waBirak(QString kod, QString tel, QString karar);

// What the AI may see: "yz_paylasim_ayarla" {"sahip", "tutar_paylas",
// "hakedis_paylas"} and "yz_gelistirme_paylasimi" {"sahip", "acik"}.
QCoro::Task<> paylasimAyarla(QString kod, bool tutar, bool hakedis);
QCoro::Task<> gelistirmePaylasimi(QString kod, bool acik);

}  // namespace yz_islem
