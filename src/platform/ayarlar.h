// Where the backend lives: the build's settings, overridden at run time by the
// environment variables of the same name (for development).
#pragma once
#include <QString>

namespace ayarlar {
QString arkaUcAdresi();          // VELNORA_ARKA_UC_ADRESI
QString arkaUcAnahtari();        // VELNORA_ARKA_UC_ANAHTARI
QString webAdresi();             // VELNORA_WEB_ADRESI
QString whatsappWebAdresi();     // VELNORA_WHATSAPP_WEB_ADRESI
QString whatsappSohbetAdresi();  // VELNORA_WHATSAPP_SOHBET_ADRESI
// Telegram's share service and the map web service of place links, without
// a trailing slash.
QString telegramPaylasimAdresi();  // VELNORA_TELEGRAM_PAYLASIM_ADRESI
QString haritaBaglantiAdresi();    // VELNORA_HARITA_BAGLANTI_ADRESI
// The web search service of "Webden seç", without a trailing slash.
QString webAramaAdresi();  // VELNORA_WEB_ARAMA_ADRESI
// The outside map services, without a trailing slash.
QString osrmAdresi();       // VELNORA_OSRM_ADRESI
QString nominatimAdresi();  // VELNORA_NOMINATIM_ADRESI
QString photonAdresi();     // VELNORA_PHOTON_ADRESI
// The three open product databases of the barcode look-up (Open Food
// Facts, Open Beauty Facts, Open Products Facts), without a trailing slash.
QString acikGidaAdresi();      // VELNORA_ACIK_GIDA_ADRESI
QString acikKozmetikAdresi();  // VELNORA_ACIK_KOZMETIK_ADRESI
QString acikUrunAdresi();      // VELNORA_ACIK_URUN_ADRESI
}  // namespace ayarlar
