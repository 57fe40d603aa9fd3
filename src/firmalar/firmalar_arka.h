// The firms' home: the business's network of firms and what it buys from
// them. This is the home's backend file, the one of its files that names the
// procedures it calls and the fields of their answers; the widgets read its
// records.
//
// The home's files:
// - `firmalar_sayfasi`: the page "Firmalar" (`Sayfa::firmalar`), its scopes,
//   the chosen firm's panel, the pools view and the regional search.
// - `teslim_firma_paneli`: one firm's panel, its request, identity card and
//   sections; `teslim_firma_bolumleri` makes the sections by name.
// - `teslim_firma_hesap`: the courier account, payment day and proposals.
// - `teslim_firma_istekleri`: the shift and courier requests, rotating-shift
//   approvals and vehicle requests between firms.
// - `teslim_firma_arac`: buying a vehicle from a firm.
// - `teslim_firma_aktar`: the stock transfer and the staff assignment
//   between own profiles.
// - `teslim_firmadaki_kuryeler`: the business's couriers at a firm and their
//   records.
// - `teslim_urun_talebi`: the product request and the quantity list.
// - `teslim_tedarik`: the supplier cards; `teslim_satin_alma`: purchasing.
// - `teslim_bolge_arama`: the regional firm search; `teslim_bolge_katalog`:
//   a firm's catalogue and the contact reminders.
// - `teslim_hakedis_duzeni`: the earnings rule card and the firm screens'
//   money text.
// The pieces every firm screen shares (`teslim_firma_ortak`,
// `teslim_firma_parca`) and the courier sections stay in `ortak/teslim`.
//
// A procedure here takes the whole argument map as the screen's
// `RpcDurumu::cagir` builds it (the open business as "f" first, then the
// screen's keys in their order) and gives the answer as received; a failure
// throws, and `cagir` words it. A reader turns an answer into records with the
// tolerant readers of platform/json: a missing or odd field is an empty value.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace firmalar_arka {

// The member `ad` of a record as text: empty for none (null or missing), a
// number as JSON writes it.
QString metinOf(const Json &kayit, const char *ad);

// ---------------------------------------------------------------- the firm list

// "firma_listem": the business's firms, own profiles and requests.
QCoro::Task<Json> firmaListem(Json argumanlar);
// "firma_listesinden_cikar": the firm "h" taken off the list.
QCoro::Task<Json> firmaListesindenCikar(Json argumanlar);

// "firma_baglanti_yanitla": the link request of the firm "h" accepted or
// refused ("kabul").
QCoro::Task<Json> baglantiYanitla(Json argumanlar);

// One entry of the firm list, as its chip, panel and identity card show it.
struct FirmaKaydi {
  QString kod;
  QString ad;
  QString no;     // the firm number, empty when none
  QString tur;    // "kurye_firma" for a courier management organisation; empty when no text
  QString durum;  // "bagli", "istek", "gelen", ...
  QString adres;
  QString telefon;
  Json km;                      // the distance as it came (a number or its text)
  bool tedarikci = false;       // only an exact true counts
  bool profil = false;          // an own other profile; only an exact true counts
  std::optional<qint64> gelen;  // requests received, a number or its text
  QSet<QString> yetenekler;     // the capabilities whose value is exactly true
};
FirmaKaydi firmaKaydi(const Json &kayit);

// ---------------------------------------------------------------- product request

// "firma_satis_urunleri": what the firm "h" sells to businesses.
QCoro::Task<Json> satisUrunleriniOku(Json argumanlar);
// "firma_urun_talebi": the request of the lines "kalemler" to the firm "h".
QCoro::Task<Json> urunTalebiGonder(Json argumanlar);

// One product a firm sells to businesses.
struct SatisUrunu {
  Json id;  // sent back as it came
  QString ad;
  QString kategori;  // empty when none
  QString barkod;    // empty when none
  double fiyat = 0;  // a number or a number's text, else 0
};
// The products of an answer (its maps, in order).
QList<SatisUrunu> satisUrunleri(const Json &cevap);

// ---------------------------------------------------------------- own profiles

// "profil_stoklari": the stock of the own profile "h".
QCoro::Task<Json> profilStoklari(Json argumanlar);
// "profil_stok_aktar": the lines "kalemler" moved from the profile "h".
QCoro::Task<Json> profilStokAktar(Json argumanlar);
// "profil_calisanlari": the staff of the profile "h".
QCoro::Task<Json> profilCalisanlari(Json argumanlar);
// "profil_calisan_gorevlendir": the staff "idler" of the profile "h" assigned here.
QCoro::Task<Json> profilCalisanGorevlendir(Json argumanlar);
// "profil_araclari": the vehicles of the profile "h".
QCoro::Task<Json> profilAraclari(Json argumanlar);
// "profil_arac_al": the vehicle "arac" of the profile "h" taken over.
QCoro::Task<Json> profilAracAl(Json argumanlar);
// "firma_kurdugu_havuzlar": the shared pools the firm "h" set up.
QCoro::Task<Json> firmaKurduguHavuzlar(Json argumanlar);

// One stock item of an own profile.
struct StokKalemi {
  Json id;  // sent back as it came
  QString ad;
  QString kategori;  // empty when none
  QString barkod;    // empty when none
  QString miktar;    // as text, empty when none
  QString birim;
};
QList<StokKalemi> stokKalemleri(const Json &cevap);

// One member of staff of an own profile.
struct ProfilCalisani {
  Json id;  // sent back as it came
  QString ad;
  QString tur;         // the kind of work, empty when none
  bool bende = false;  // already works here; only an exact true counts
};
ProfilCalisani profilCalisani(const Json &kayit);

// One vehicle of an own profile.
struct ProfilAraci {
  Json id;  // sent back as it came
  QString plaka, marka, model, tur;
  bool kirada = false;  // only an exact true counts
};
ProfilAraci profilAraci(const Json &kayit);

// One shared pool a firm set up.
struct KurulanHavuz {
  Json havuz;  // the pool's code, sent back as it came
  QString ad;
  QString uye;    // the number of member businesses as text
  QString durum;  // "uye", "istek", "davet" or none
};
KurulanHavuz kurulanHavuz(const Json &kayit);

// ---------------------------------------------------------------- vehicle requests

// "firma_arac_talepleri": the vehicle requests between the business and "h".
QCoro::Task<Json> aracTalepleri(Json argumanlar);
// "firma_kiralik_araclari": the vehicles "h" rents out from "bas" to "bit_".
QCoro::Task<Json> kiralikAraclar(Json argumanlar);
// "arac_talebi_karar": the request "tid" approved or refused ("onay").
QCoro::Task<Json> aracTalebiKarar(Json argumanlar);
// "arac_talebi_iptal": the own request "tid" withdrawn.
QCoro::Task<Json> aracTalebiIptal(Json argumanlar);

// A vehicle a firm rents out, with its offer for the period asked.
struct KiralikArac {
  Json id;  // sent back as it came
  QString marka, model, tur, yil, yakit;
  double gunluk = 0;             // the day's price, a number or its text, else 0
  double depozito = 0;           // a number or its text, else 0
  std::optional<double> teklif;  // the offer's total when the answer has an offer
  bool dolu = false;             // taken for the period; only an exact true counts
};
KiralikArac kiralikArac(const Json &kayit);

// A vehicle request between the two businesses.
struct AracTalebi {
  Json id;                       // sent back as it came
  bool gelen = false;            // asked of this business
  QString durum;                 // "bekliyor", "onaylandi", "reddedildi", "iptal", ...
  QString arac;                  // the vehicle's text, else its kind
  qint64 bas = 0, bit = 0;       // ms, 0 when unreadable
  std::optional<double> teklif;  // the offer's total when the answer has an offer
};
AracTalebi aracTalebi(const Json &kayit);

// ---------------------------------------------------------------- own couriers at a firm

// "firma_kurye_durumu": the business's couriers at the firm "h" now, the
// firm's packages they carry and the day's deliveries.
QCoro::Task<Json> firmaKuryeDurumunuOku(Json argumanlar);
// "kurye_gonder": the couriers "teller" lent to the firm "h" until "bit_"
// (none: with no end), asked first ("sor"), their hours elsewhere cut ("kes").
QCoro::Task<Json> kuryeGonder(Json argumanlar);

// One of the business's couriers at the firm.
struct FirmadakiKurye {
  QString tel;
  QString ad;  // the phone when the name is missing
  bool mesaide = false, molada = false;
  std::optional<double> lat, lng;
  std::optional<qint64> zaman;  // when the position was taken (ms)
};
// One of the firm's packages a courier carries.
struct FirmaPaketi {
  QString kuryeTel;
  QString adisyonNo;
  QString durum;  // "yolda" on the way
};
// The answer of "firma_kurye_durumu".
struct FirmaKuryeDurumu {
  QString firmaAdi;                // "Firma" when the firm has no name
  std::optional<double> lat, lng;  // the firm's place
  QList<FirmadakiKurye> kuryeler;
  QList<FirmaPaketi> paketler;
  QString bugunTeslim = QStringLiteral("0");  // the day's deliveries as text
  QString bugunGec;                           // the day's late ones as text, empty unless above 0
};
FirmaKuryeDurumu firmaKuryeDurumu(const Json &durum);

// A courier record between the business and the firm (the sharing's
// `firmaKayitlari`).
struct KuryeKaydi {
  QString tel;
  QString ad;                     // the name's text
  bool giden = false;             // lent by this business
  bool gelen = false;             // lent to this business
  bool yan = false;               // a side courier ("yan"), else a shared one
  std::optional<qint64> katilma;  // since when it works there (ms)
  Json paylasim;                  // the sharing's id as it came, null when none
  std::optional<qint64> bitis;    // ms, none for no end
};
KuryeKaydi kuryeKaydi(const Json &kayit);
// The business's courier the form can send (the sharing's "kuryelerim").
struct GonderilecekKurye {
  QString tel;
  QString adMetni;          // the name's text, empty when it is no text
  QString ad;               // the phone when the name is missing
  bool paylasimda = false;  // already lent
};
GonderilecekKurye gonderilecekKurye(const Json &kayit);
// The list "kuryelerim" of the sharing's own answer.
Json kuryelerimListesi(const Json &paylasimlar);

// ---------------------------------------------------------------- regional search

// "bolge_firma_ara": firms and products by "q", "kapsam", "sira" and "km_siniri".
QCoro::Task<Json> bolgeFirmaAra(Json argumanlar);

// A product a found firm's card previews.
struct OnizlemeUrunu {
  QString ad;
  double fiyat = 0;  // a number or its text, else 0
};
// A firm the regional search found.
struct BolgeFirmasi {
  QString kod, ad;
  std::optional<KonumNoktasi> konum;                // only when lat and lng are numbers
  std::optional<QString> km;                        // the distance as text when it is a number
  QString puan;                                     // "★ 4,5 (12)", empty without a rating
  QString durum;                                    // "bagli", "istek", ...
  bool baglantiYok = false;                         // no link nor request at all
  bool tedarikci = false;                           // anything but none, false or 0
  bool arac = false, kurye = false, havuz = false;  // its capabilities, only an exact true counts
  int urunSayisi = 0;
  QList<OnizlemeUrunu> onizleme;
  std::optional<QString> telefon, whatsapp, site;  // texts only
};
BolgeFirmasi bolgeFirmasi(const Json &kayit);
// A shop outside the platform the map search found.
struct DisYer {
  QString id, ad, tur;
  std::optional<KonumNoktasi> konum;     // only when lat and lng are numbers
  std::optional<QString> telefon, site;  // texts only
  QString telefonYazisi;                 // the phone as text, a number's too
};
DisYer disYer(const Json &kayit);

// ---------------------------------------------------------------- suppliers

// "tedarikci_kartlari": the supplier cards with their orders of 30 days.
QCoro::Task<Json> tedarikciKartlari(Json argumanlar);
// "satin_alma_gonder": the draft order "id" sent; the answer says how.
QCoro::Task<Json> satinAlmaGonder(Json argumanlar);
// "tedarikci_degerlendir": the stars "yildiz" given to the seller "satici".
QCoro::Task<Json> tedarikciDegerlendir(Json argumanlar);
// "tedarikci_site_kaydet": the site "site" of the supplier "id".
QCoro::Task<Json> tedarikciSiteKaydet(Json argumanlar);

// A line of a purchase order.
struct SiparisKalemi {
  Json id;  // sent back as it came
  QString ad;
  Json miktar;    // as it came (a number or its text)
  QString birim;  // "adet" when none
};
// A purchase order.
struct TedarikSiparisi {
  Json id;                               // sent back as it came
  QString no;                            // the id as text
  QString durum;                         // "taslak", "gonderildi", "teslim", "iptal"
  bool otomatik = false;                 // made by the stock's own ordering
  std::optional<qint64> epostaGonderim;  // when the web site's e-mail went (ms)
  bool epostaGitti = false;              // the e-mail's time is there at all
  std::optional<qint64> zaman;           // the first of its delivery, sending and making times (ms)
  QList<SiparisKalemi> kalemler;
  double toplam = 0;
  QString takipAsamasi;            // the supplier's stage, empty when none
  std::optional<QString> kalanDk;  // the minutes left as text, none when null
};
TedarikSiparisi tedarikSiparisi(const Json &kayit);
// A supplier's card.
struct TedarikKarti {
  Json id;  // sent back as it came
  QString ad;
  QString kanal;  // "sistem", "eposta", "whatsapp", "site" or none
  QString teslimGun;
  Json telefon;  // as it came (a text or a number)
  QString eposta, site;
  Json bagliFirma;  // the supplier's firm on the platform as it came, null when none
  bool puanVar = false;
  Json puanOrt;  // the average as it came
  QString puanSayisi;
  double benimYildiz = 0;  // the stars this business gave, 0 when none
  Json siparisler;         // its orders as they came (a list), each read by tedarikSiparisi
};
TedarikKarti tedarikKarti(const Json &kayit);
// How "satin_alma_gonder" sent an order.
struct GonderimCevabi {
  bool platform = false;  // straight to the supplier on the platform
  QString metin;          // the order as a message
  Json telefon;           // the supplier's phone as it came (a text or a number)
};
GonderimCevabi gonderimCevabi(const Json &cevap);

// ---------------------------------------------------------------- purchasing

// Each reads or writes for the open business "f".
// "tedarikciler": the supplier register.
QCoro::Task<Json> tedarikciler(Json argumanlar);
// "stok_siparis_onerileri": the stock running low, grouped by supplier.
QCoro::Task<Json> stokSiparisOnerileri(Json argumanlar);
// "satin_almalarim": every purchase order.
QCoro::Task<Json> satinAlmalarim(Json argumanlar);
// "tedarik_ayarim": the automatic ordering settings.
QCoro::Task<Json> tedarikAyarim(Json argumanlar);
// "satin_alma_olustur": a draft for the supplier "cari" of the lines "kalemler".
QCoro::Task<Json> satinAlmaOlustur(Json argumanlar);
// "tedarik_ayari_kaydet": the settings saved.
QCoro::Task<Json> tedarikAyariKaydet(Json argumanlar);
// "tedarikci_kaydet": a supplier added or changed.
QCoro::Task<Json> tedarikciKaydet(Json argumanlar);
// "stok_ara": stock items by "q" ("raf", "azalan", "sayfa").
QCoro::Task<Json> stokAra(Json argumanlar);
// "stok_tedarikci_ata": the stock items "stoklar" given the supplier "cari".
QCoro::Task<Json> stokTedarikciAta(Json argumanlar);

// A supplier of the register.
struct Tedarikci {
  Json id;  // sent back as it came
  QString ad;
  // The form's values as text, none when null.
  std::optional<QString> adMetni, telefon, eposta, teslimGun, enAzTutarMetni, bagliFirma;
  std::optional<double> enAzTutar;  // the least order, none when null
  std::optional<QString> bagliAd;   // the name of its business on the platform
  QString kalemSayisi, siparisSayisi;
};
Tedarikci tedarikci(const Json &kayit);

// A line the stock suggests ordering.
struct OneriKalemi {
  Json stokId, miktar, fiyat;  // sent back as they came
  QString ad, birim;
  Json mevcut, gunluk;  // as they came (numbers or their texts)
  double gunlukSayi = 0;
};
// The suggested lines of one supplier.
struct OneriGrubu {
  Json cari;                      // the supplier as it came, null when none
  std::optional<QString> cariAd;  // none when null
  double tahmini = 0;             // the estimated total
  QList<OneriKalemi> kalemler;
};
OneriGrubu oneriGrubu(const Json &kayit);

// A line of a purchase order on the purchasing screen.
struct SatinAlmaKalemi {
  Json id;  // sent back as it came
  QString ad, birim;
  Json miktar;                  // as it came
  std::optional<double> fiyat;  // none when null
  std::optional<Json> gelen;    // the received quantity as it came, none when null
};
// A purchase order on the purchasing screen.
struct SatinAlmaSiparisi {
  Json id;  // sent back as it came
  QString durum, kaynak, cariAd;
  double toplam = 0;
  bool platform = false;            // sent on the platform; only an exact true counts
  QString tedarikciDurumu;          // "pakette", "reddedildi", ...
  std::optional<qint64> olusturma;  // ms
  QList<SatinAlmaKalemi> kalemler;
};
SatinAlmaSiparisi satinAlmaSiparisi(const Json &kayit);

// The automatic ordering settings.
struct TedarikAyari {
  QString kip;
  QString siparisTavani, gunlukTavan, onayliIlk;  // as text, "0" when none
};
TedarikAyari tedarikAyari(const Json &ayar);

// A stock item the assignment's search found.
struct StokSonucu {
  Json id;  // sent back as it came
  QString ad, barkod;
};
StokSonucu stokSonucu(const Json &kayit);
// The items of a "stok_ara" answer, at most `enFazla`.
Json stokSonuclari(const Json &cevap, int enFazla);

// ---------------------------------------------------------------- requests between firms

// "firma_gelen_kurye_istekleri": whether the business accepts the firm "h"'s
// requests by itself.
QCoro::Task<Json> gelenKuryeIstekleri(Json argumanlar);
// "firma_mesai_istekleri": the shift and courier requests with the firm "h".
QCoro::Task<Json> mesaiIstekleri(Json argumanlar);
// "firma_kurye_istegi_yanitla" / "firma_mesai_istegi_yanitla": the request
// "iid" approved or refused ("onay"), as the organisation or as the firm.
QCoro::Task<Json> kuryeIstegiYanitla(Json argumanlar);
QCoro::Task<Json> mesaiIstegiYanitla(Json argumanlar);
// "firma_kurye_otomatik_kabul": the firm "h"'s requests accepted by
// themselves ("acik") or not.
QCoro::Task<Json> kuryeOtomatikKabul(Json argumanlar);
// "mesai_donusum_onaylarim": the business "k"'s approval of the firm "h"'s
// rotating shift.
QCoro::Task<Json> donusumOnaylarim(Json argumanlar);
// "mesai_donusum_onayi_yanitla": the business "k" accepts ("kabul") the
// rotation of the firm "f" or not; "mesai_donusum_onayini_kaldir" withdraws it.
QCoro::Task<Json> donusumOnayiYanitla(Json argumanlar);
QCoro::Task<Json> donusumOnayiniKaldir(Json argumanlar);

// Whether "firma_gelen_kurye_istekleri" says the requests are accepted by themselves.
bool otomatikKabulMu(const Json &cevap);

// One day of a weekly program.
struct ProgramGunu {
  bool izin = true;  // no map, "izin" exactly true or a start of "izin"
  QString baslangic, bitis;
};
// The seven days of a weekly program, Monday first.
QList<ProgramGunu> haftalikProgram(const Json &program);

// A shift or courier request between the two firms.
struct MesaiIstegi {
  Json id;                   // sent back as it came
  QString kimlik;            // the id as text
  QString bekleyen;          // who it waits for: "firma", "araci", "kurye" or none
  bool araciIstedi = false;  // the organisation raised it
  bool benAraci = false;     // the open business is the organisation; only an exact true counts
  QString ad;                // the courier's name, else the phone
  QString ozet;
  QString tur;       // "mesaiArtir", "mesaiDisi", "geciciCalisma", "mesaiProgrami"
  qint64 zaman = 0;  // ms, 0 when unreadable
  // The detail by kind.
  QString dakika;                            // "mesaiArtir": the minutes as text
  std::optional<qint64> basAn, bitAn;        // "mesaiDisi": the period (ms)
  Json basGun, bitGun;                       // "geciciCalisma": the days as they came
  std::optional<QString> baslangic, bitis;   // "geciciCalisma": the hours, none when no start
  std::optional<QList<ProgramGunu>> gunler;  // "geciciCalisma": its week when it has one
  QList<ProgramGunu> program;                // "mesaiProgrami": its week
  QString yanitNotu;                         // the answer's note, empty when none
};
MesaiIstegi mesaiIstegi(const Json &kayit);

// The approval of a linked firm's rotating shift.
struct DonusumVardiyasi {
  QString ad, bas, bit;
  QStringList gunler;  // the days as texts
};
struct DonusumOnayi {
  QString durum;  // "bekliyor", "kabul" or the refusal
  QString firmaAd;
  QList<DonusumVardiyasi> vardiyalar;
  QStringList kuryeler;  // the names of the business's couriers it includes
};
DonusumOnayi donusumOnayi(const Json &kayit);

// ---------------------------------------------------------------- courier account

// Each for the firm "h" but where said.
// "firma_odeme_takvimi": the agreed payment day; "_oner" proposes "periyot"
// and "gun", "_onayla" approves the other's, "_sil" removes it.
QCoro::Task<Json> odemeTakvimi(Json argumanlar);
QCoro::Task<Json> odemeTakvimiOner(Json argumanlar);
QCoro::Task<Json> odemeTakvimiOnayla(Json argumanlar);
QCoro::Task<Json> odemeTakvimiSil(Json argumanlar);
// "firma_kurye_fiyatlari": the price proposals and the prices per courier.
QCoro::Task<Json> kuryeFiyatlari(Json argumanlar);
// "firma_kurye_fiyat_kabul": the proposal "oid" accepted.
QCoro::Task<Json> kuryeFiyatKabul(Json argumanlar);
// "firma_kurye_fiyat_oner": the rule "duzen" proposed for "kurye" (none: all).
QCoro::Task<Json> kuryeFiyatOner(Json argumanlar);
// "firma_kurye_hesabi": the courier account.
QCoro::Task<Json> kuryeHesabi(Json argumanlar);
// "firma_kurye_payi_kaydet" / "_sil": the courier's share ("esnaf": of the
// self-employed) saved as "duzen" or dropped.
QCoro::Task<Json> kuryePayiKaydet(Json argumanlar);
QCoro::Task<Json> kuryePayiSil(Json argumanlar);
// "firma_kurye_tahsilat": a payment "tutar" with "notu"; "firma_kurye_tahsilat_sil"
// removes the payment "tid".
QCoro::Task<Json> kuryeTahsilat(Json argumanlar);
QCoro::Task<Json> kuryeTahsilatSil(Json argumanlar);

// The agreed payment day.
struct OdemeTakvimi {
  std::optional<QString> periyot;  // "haftalik" or "aylik", none when no text
  double gun = 1;                  // the day as a number, 1 when unreadable
  std::optional<qint64> gunTam;    // the day when it is a whole number
  QString gunYazisi;               // the day as text
  QString durum;                   // "onayli", "karsida", "bende"
  Json sonraki;                    // the next payment's day as it came, null when none
};
OdemeTakvimi odemeTakvimiKaydi(const Json &kayit);

// A price proposal between the two firms.
struct FiyatTeklifi {
  Json id;         // sent back as it came
  QString kimlik;  // the id as text
  Json kurye;      // the courier's phone as it came, null for all
  QString kuryeAd;
  Json duzen;                             // the rule as it came
  bool benden = false, benVeren = false;  // only an exact true counts
};
FiyatTeklifi fiyatTeklifi(const Json &kayit);
// The price in force for one courier.
struct KuryeFiyati {
  QString kurye, kuryeAd;
  Json duzen;  // the rule as it came
  bool benVeren = false;
};
// The answer of "firma_kurye_fiyatlari".
struct KuryeFiyatDurumu {
  QList<Json> oneriler;  // the proposals as they came, each read by fiyatTeklifi
  QList<KuryeFiyati> fiyatlar;
};
KuryeFiyatDurumu kuryeFiyatDurumu(const Json &kayit);

// A price of the account: a rule, or a kind with an amount.
struct Ucret {
  bool duzenVar = false;
  Json duzen;  // the rule as it came
  bool turVar = false;
  QString tur;       // "paket", "saat", "aylik", ...
  double tutar = 0;  // the amount under the given key
};
Ucret ucretKaydi(const Json &ucret, const char *tutarAnahtari);

// A month of an account.
struct HesapAyi {
  QString ay, paket, saat;
  double iptal = 0;
  QString iptalYazisi;
  double alacak = 0, tahsilat = 0;
  Ucret ucret;  // its rate ("oran")
};
// A payment of an account.
struct Tahsilat {
  Json id;     // sent back as it came
  Json tarih;  // the day as it came
  double tutar = 0;
  QString notu;
};
// One side of the account: the couriers lent, or the couriers taken.
struct HesapBlogu {
  double alacak = 0, tahsilat = 0;
  Ucret ucret;
  QList<HesapAyi> aylar;
  QList<Tahsilat> tahsilatlar;
};
HesapBlogu hesapBlogu(const Json &blok);
// The answer of "firma_kurye_hesabi".
struct KuryeHesabiKaydi {
  Json ayarDuzeni, ayarDuzeniEsnaf;       // the settings' rules as they came
  Json kuryePayi, kuryePayiEsnaf;         // the shares as they came (maps when set)
  std::optional<Json> verdigim, aldigim;  // the two sides, when they are maps
  bool ucretVarsayilan = false;           // the lent side's price is the settings'
  Json ucretDuzeni;                       // the lent side's rule, null when none
};
KuryeHesabiKaydi kuryeHesabiKaydi(const Json &kayit);

}  // namespace firmalar_arka
