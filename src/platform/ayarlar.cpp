/*
 * Looks up each address in the process environment first and falls back to the text compiled into
 * the program. All the functions go through one helper and differ only in the pair of names they
 * pass. Nothing is cached, so a variable changed while the program runs counts from the next call.
 */
#include "platform/ayarlar.h"

#include <QtGlobal>

#include "platform/yapilandirma.h"

namespace {
// An empty variable counts as unset: VELNORA_OSRM_ADRESI set to "" still gives the built-in
// address, so an override cannot blank a setting.
QString ortamYaDa(const char *ad, const char *varsayilan) {
  const QString deger = qEnvironmentVariable(ad);
  return deger.isEmpty() ? QString::fromUtf8(varsayilan) : deger;
}
}  // namespace

namespace ayarlar {
QString arkaUcAdresi() { return ortamYaDa("VELNORA_ARKA_UC_ADRESI", VELNORA_YAPI_ARKA_UC_ADRESI); }
QString arkaUcAnahtari() { return ortamYaDa("VELNORA_ARKA_UC_ANAHTARI", VELNORA_YAPI_ARKA_UC_ANAHTARI); }
QString webAdresi() { return ortamYaDa("VELNORA_WEB_ADRESI", VELNORA_YAPI_WEB_ADRESI); }
QString whatsappWebAdresi() {
  return ortamYaDa("VELNORA_WHATSAPP_WEB_ADRESI", VELNORA_YAPI_WHATSAPP_WEB_ADRESI);
}
QString whatsappSohbetAdresi() {
  return ortamYaDa("VELNORA_WHATSAPP_SOHBET_ADRESI", VELNORA_YAPI_WHATSAPP_SOHBET_ADRESI);
}
// The value is returned as it was given; an override must itself come without the trailing slash.
QString telegramPaylasimAdresi() {
  return ortamYaDa("VELNORA_TELEGRAM_PAYLASIM_ADRESI", VELNORA_YAPI_TELEGRAM_PAYLASIM_ADRESI);
}
QString haritaBaglantiAdresi() {
  return ortamYaDa("VELNORA_HARITA_BAGLANTI_ADRESI", VELNORA_YAPI_HARITA_BAGLANTI_ADRESI);
}
QString webAramaAdresi() { return ortamYaDa("VELNORA_WEB_ARAMA_ADRESI", VELNORA_YAPI_WEB_ARAMA_ADRESI); }
QString osrmAdresi() { return ortamYaDa("VELNORA_OSRM_ADRESI", VELNORA_YAPI_OSRM_ADRESI); }
QString nominatimAdresi() { return ortamYaDa("VELNORA_NOMINATIM_ADRESI", VELNORA_YAPI_NOMINATIM_ADRESI); }
QString photonAdresi() { return ortamYaDa("VELNORA_PHOTON_ADRESI", VELNORA_YAPI_PHOTON_ADRESI); }
QString acikGidaAdresi() { return ortamYaDa("VELNORA_ACIK_GIDA_ADRESI", VELNORA_YAPI_ACIK_GIDA_ADRESI); }
QString acikKozmetikAdresi() {
  return ortamYaDa("VELNORA_ACIK_KOZMETIK_ADRESI", VELNORA_YAPI_ACIK_KOZMETIK_ADRESI);
}
QString acikUrunAdresi() { return ortamYaDa("VELNORA_ACIK_URUN_ADRESI", VELNORA_YAPI_ACIK_URUN_ADRESI); }
}  // namespace ayarlar
