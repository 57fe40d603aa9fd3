// The business settings home: every box the settings page opens. This is the
// file of src/isletme_ayar that names the backend's procedures and wire
// fields of what the home holds: it calls them and turns the answers into
// typed records with the tolerant readers of platform/json; the boxes read
// those records and call these functions with plain values. Every call passes
// the backend's failure on unchanged; the boxes word it.
//
// The home's files:
//   isletme_ayar_arka    this file
//   isletme_ayar_isletme, isletme_ayar_isletme_ortak, isletme_bilgileri,
//   profil, telefon, belgeler, belge_gorsel, sifre_degistir
//                        the business's own boxes, the profile and its
//                        documents, the password change
//   bolum_ayarlari       the sections
//   isletme_ayar_para_*  money and loyalty: balance, campaigns, users,
//                        payment methods, referral, ads, loyalty
//   engelli_kuryeler, isletme_ayar_api, isletme_ayar_bildirimler,
//   isletme_ayar_merkez  blocked couriers, the interface keys, the staff
//                        notices, the headquarters switch
//   cihazlarim, cihaz_penceresi, sirket_cihazlari, guvenlik_cihazlari,
//   el_terminalleri, dijital_ekranlar
//                        own devices, company devices, security devices,
//                        hand terminals, digital screens
//   isletme_ayar_disk_arsivi, isletme_ayar_verilerimi_indir,
//   isletme_ayar_veriler*, isletme_ayar_veri_yeri, isletme_ayar_gecmis,
//   ice_aktarma*, dukkanlar
//                        the disk archive, the data download, the data
//                        location, the history records, the imports
//   isletme_ayar_rehber, isletme_ayar_sorun, isletme_ayar_hesap_sil,
//   isletme_ayar_liste   the guide, problems, account deletion, the painted
//                        lists
// What other areas share of the settings lives below the homes: the card kit
// in ortak/ogeler/ayar_ortak, and in ortak/ayar_parcalari the connections
// card with the e-document box, the payment-method kit, the area picker, the
// device boxes' small pieces and the machines' data-location note.
// Outside the home the settings page src/sayfalar/ayarlar.cpp and the
// headquarters, permissions and account pages open its boxes.
#pragma once
