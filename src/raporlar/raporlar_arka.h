// The reports and history home: the history page, the performance page, the
// movements page and the work histories of staff and couriers. This is the
// home's backend file, the one of its files that names the procedures it
// calls and the fields of their answers; the widgets read its records.
//
// The home's files:
//   raporlar_arka        this file
//   gecmis, gecmis_ayrinti, gecmis_gecikme
//                        the history page "Geçmiş": the package history, a
//                        package's detail and its delay texts, the
//                        in-restaurant history
//   isletme_gecmis_mesai, kurye_calisma_gecmisi, calisan_gecmisi
//                        the work-history hub, the couriers' work and
//                        earnings history, a staff section's attendance
//   performans_sayfasi, performans_bolumleri, performans_ek, performans_mutfak,
//   performans_hesap, performans_ogeleri
//                        the performance page, its report sections, their
//                        pure rules and drawing pieces
//   hareketler_sayfasi   the movements page
// The history screens' shared elements, the couriers' earnings history and
// one courier's work statement stay in `ortak/gecmis` (the accounting home
// and a courier's page place them), the movement sentences in
// `ortak/hareketler` (the panel's notices use them).
//
// The reads that other homes share stay in the data layer and are called
// from here: the package history and the earnings rows (`veri/paket_gecmisi`),
// a section's attendance (`veri/vardiya_gecmisi`), the recommendations report
// (`veri/ice_aktarim`).
#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "raporlar/performans_hesap.h"

class AgacAkisi;

namespace raporlar_arka {

// ---- the history page ----

// One page of the package history, "paket_gecmisi_sayfa" with the page's
// arguments as given: the records that are maps, the source firm code of
// each ("araciKurumKodu"), the total (0 when missing, at most INT_MAX) and
// today's summary when it is a map. An answer of another shape (no map, or
// "kayitlar", "toplam", "bugun" of the wrong kind) fails as the procedure's
// name. A failure passes on.
struct GecmisSayfasi {
  QList<Json> kayitlar;
  QStringList kurumKodlari;
  int toplam = 0;
  std::optional<Json> bugun;
};
QCoro::Task<GecmisSayfasi> gecmisSayfasi(Json arguman);

// Today's summary line of the history: the counts as texts ("0" when
// missing or unreadable), whether any delivery was late and the amounts.
struct BugunOzeti {
  QString paket, teslim, gecTeslim, iptal;
  bool gecVar = false;
  double tutar = 0, teslimTutar = 0;
};
BugunOzeti bugunOzeti(const Json &bugun);

// What a package record of the history says beyond its texts: whether it was
// delivered late ("gecTeslimMi") and whether it is an ad package ("ilan"),
// each exactly true; whether it is another business's ("baskaIsletme" true
// or a text); when it was taken ("alinmaZamani", else "zaman"); its total
// ("genelToplam", 0 when no number); and the courier fee of an ad package as
// written, when there is one.
struct PaketBilgisi {
  bool gecTeslim = false, ilan = false, baska = false;
  std::optional<double> alinma, teslim;  // teslim: "teslimZamani"
  double genelToplam = 0;
  std::optional<QString> kuryeUcreti;
};
PaketBilgisi paketBilgisi(const Json &kayit);
bool gecTeslimMi(const Json &kayit);
bool baskaIsletmeMi(const Json &kayit);

// A former courier as the history's courier choice names him: phone, kind
// and name, each a text or a number as written.
struct EskiKuryeSecenegi {
  QString tel, tur, adSoyad;
};
EskiKuryeSecenegi eskiKuryeSecenegi(const Json &kayit);

// The share of one event-log entry in the packages' delays: none unless it is
// a delay report of the shop ("sorumlu" "dukkan") or of the courier
// ("kurye") with its minutes a number (kept within a quarter of the int
// range); `adisyonlar` the entry's bill numbers as they came.
struct GecikmePayi {
  const Json *adisyonlar = nullptr;
  int dakika = 0;
  bool dukkan = false;
};
std::optional<GecikmePayi> gecikmePayi(const Json &olay);

// One package's timeline, "paket_zaman_cizelgesi" {"f", "anahtar"}; its proof
// of delivery, "teslim_kaniti" (same arguments); its stored record, the tree
// "firmalar/<kod>/paketGecmisi/<anahtar>"; a page of the closed table bills,
// "restoran_ici_gecmis" {"f", "ilk", "son", "sayfa"}: the answer as it came.
// A failure passes on.
QCoro::Task<Json> zamanCizelgesi(QString kod, QString anahtar);
QCoro::Task<Json> teslimKaniti(QString kod, QString anahtar);
QCoro::Task<Json> paketKaydi(QString kod, QString anahtar);
QCoro::Task<Json> restoranIciGecmis(QString kod, QString ilk, QString son, int sayfa);

// A package's stored record as its detail shows it: the customer's name,
// phone, address, notes, order and receipt numbers, products and proof by
// their value's text (`paket_gecmisi::metinDegeri`); the amounts and times
// when they are numbers.
struct PaketAyrintisi {
  QString musteriAdi, telefon, adres, aciklama, musteriNotu, siparisNo, fisNo, urunler, teslimKaniti;
  std::optional<double> araToplam, indirim, teslimatUcreti;
  std::optional<double> alinma, teslim, iptal, birakma;
};
PaketAyrintisi paketAyrintisi(const Json &kayit);

// A package's timeline: its events that are maps (kind as a text, time's
// whole part, 0 when no number, the sentence as a text) and the closing
// strip's text and state.
struct CizelgeOlayi {
  QString tur;
  qint64 zaman = 0;
  QString metin;
};
struct Cizelge {
  QList<CizelgeOlayi> olaylar;
  QString sonMetin, sonDurum;
};
Cizelge cizelge(const Json &cevap);
// A proof of delivery: a signature ("tur" "imza") or a photo, its image
// ("gorsel", a text) and when it was taken.
struct KanitBilgisi {
  bool imza = false;
  QString gorsel;
  std::optional<double> zaman;
};
KanitBilgisi kanitBilgisi(const Json &kanit);

// The closed table bills of a range: how many and how many orders were
// deleted (whole parts), the total, each payment kind's total, the best
// sellers (the first 20 that are maps) and the bills that are maps.
struct RestoranOdemesi {
  QString odeme;
  double toplam = 0;
  qint64 adet = 0;
};
struct RestoranUrunu {
  QString ad;
  qint64 adet = 0;
  double tutar = 0;
};
struct RestoranOzeti {
  qint64 adet = 0, iptal = 0;
  double toplam = 0;
  QList<RestoranOdemesi> odemeler;
  QList<RestoranUrunu> urunler;
  QList<Json> hesaplar;
};
RestoranOzeti restoranOzeti(const Json &cevap);
// One closed bill: its id, opening and closing (whole parts), the table (a
// text as it is, a number by its digits), area, payment, total and items
// (the count as written, "0" when no number; the name; the amount when the
// item has a price).
struct HesapKalemi {
  QString adet, ad;
  std::optional<double> tutar;
};
struct KapananHesap {
  qint64 id = 0, acilis = 0, kapanis = 0;
  QString masa, alan, odeme;
  double toplam = 0;
  QList<HesapKalemi> kalemler;
};
KapananHesap kapananHesap(const Json &hesap);

// ---- the movements page ----

// The business's event log over [bas, son] (epoch ms) as a live stream of its
// tree "firmalar/<kod>/olayLog", ordered by "zaman".
std::unique_ptr<AgacAkisi> olayKaydi(const QString &kod, qint64 bas, qint64 son);
// The stream's value as events: every entry that is a map, in its order,
// with its key as "_id"; nothing for a value that is no map.
QList<Json> olaylar(const Json &deger);
// The operation journal of a range (ISO texts of UTC): the entries of the
// answer that are maps. A failure passes on.
QCoro::Task<QList<Json>> islemGunlugu(QString kod, QString bas, QString bit);
// What a journal entry changed ("degisen"), when it is a map.
const Json *degisen(const Json &kayit);

// ---- the attendance of a staff section ----

// One shift of an employee: its start (epoch ms), its end when it ended, its
// minutes, the minutes late and the extra minutes (0 when unreadable).
struct MesaiKaydi {
  qint64 baslangic = 0;
  std::optional<qint64> bitis;
  double dk = 0, gecDk = 0, ekDk = 0;
};
// One employee's line of "calisan_gecmisi": the backend's figures, each 0
// when missing or no number; the amounts ("hakedis", "ucret") also when a
// text writes them; the shifts that are maps.
struct CalisanSatiri {
  qint64 id = 0;
  QString adSoyad, no, tur, ucretTuru;
  double mesai = 0, dk = 0, gec = 0, gecDk = 0, ekDk = 0;
  double hakedis = 0, ucret = 0;
  QList<MesaiKaydi> mesailer;
};
CalisanSatiri calisanSatiri(const Json &satir);
// The employee lines of a section ("salon" or "mutfak") over two day keys:
// the entries of the answer that are maps. A failure passes on.
QCoro::Task<QList<Json>> calisanGecmisi(QString kod, QString ilk, QString son, QString bolum);

// ---- the couriers' work and earnings history ----

// One courier's earnings row of "firma_hakedis_listesi": what it names is
// set (a missing name or source firm stays unset), the figures read also
// from texts; work time, packages and amount 0 when unreadable.
struct HakedisSatiri {
  QString tel;
  bool yan = false;  // "sifat" "yan"
  std::optional<QString> ad;
  bool ayrildi = false;
  std::optional<QString> kaynakKurumKodu;
  std::optional<double> puan, kazanc;
  double mesaiMs = 0, paket = 0, tutar = 0;
};
HakedisSatiri hakedisSatiri(const Json &satir);
// A former courier as the history merges him: phone, kind ("tur" "yan"),
// name, the time he left (nearest whole ms of a number) and his source firm.
struct EskiKurye {
  QString tel;
  bool yan = false;
  QString adSoyad;
  std::optional<qint64> cikis;
  QString kaynakKurumKodu;
};
EskiKurye eskiKurye(const Json &kayit);
// What a live courier's record says of where he comes from: a support job
// ("destekIsi"), a listing's temporary courier ("ilanGecici"), each present
// and not false; the firm he is shared from ("paylasimFirma").
struct KuryeKaynagi {
  bool destek = false, ilan = false;
  QString paylasimFirma;
};
KuryeKaynagi kuryeKaynagi(const Json &kurye);
// The couriers' earnings rows of a range (epoch ms): the entries of the
// answer that are maps. A failure passes on.
QCoro::Task<QList<Json>> hakedisListesi(QString kod, qint64 bas, qint64 bit);

// ---- the performance page ----

// The firm scores of the codes, "firma_performanslari" {"kodlar"}: the
// entries of the answer that are maps; an answer that is neither a list nor
// empty fails with "Beklenmeyen cevap.". A failure passes on.
QCoro::Task<QList<Json>> firmaPerformanslari(QStringList kodlar);
// A manager's note of this week for a courier, "kurye_performans_notu_yaz"
// {"sahip", "kod", "t", "deger"}. A failure passes on.
QCoro::Task<> kuryeNotuYaz(QString sahip, QString kod, QString tel, int deger);
// Whether the business works with couriers: unless its profile switches
// "kurye" off (exactly false); no profile counts as on.
bool kuryeliMi(const std::optional<Json> &profil);

// A firm's score card: its name (the code when it has none), its score when
// it is a number, the last 90 days' packages, the shop's delays and the
// cancellations as written, and the couriers' stars ("yildiz" a map: their
// average and count as written).
struct FirmaPerformansi {
  QString ad;
  std::optional<double> puan;
  QString paket, dukkanGecikme, iptal;
  struct Yildiz {
    QString ort, sayi;
  };
  std::optional<Yildiz> yildiz;
};
FirmaPerformansi firmaPerformansi(const Json &firma);

// A courier's line of the score list: the score when it is a number and the
// delay cells of the shift, the packages and the returns as the list writes
// them.
struct KuryePerformansi {
  std::optional<double> puan;
  QString mesaiGec, paketGec, donusGec;
};
KuryePerformansi kuryePerformansi(const Json &kurye);

// ---- the performance page's sections ----

// The attendance report and the late orders of one range (day keys),
// "devam_raporu" {"f", "baslangic", "bitis"} and "geciken_siparisler" (the
// same and "tur_" null), as [report, list]. Both are asked before either is
// awaited; the second is awaited even when the first fails, so that no
// answer outlives its read; then the first failure passes on.
QCoro::Task<Json> devamVeGecikenler(QString kod, QString bas, QString bit);
// The shop card of a month ("yyyy-MM"), "dukkan_karti" {"f", "ay"}, and
// saving the shop's details `v`, "dukkan_kaydet" {"f", "v"}: the answer as
// it came. A failure passes on.
QCoro::Task<Json> dukkanKarti(QString kod, QString ay);
QCoro::Task<Json> dukkanKaydet(QString kod, Json v);

// The attendance report's people: the day, name, kind of person
// ("kisiTur") and his kind ("tur"), the programme's start as a clock time
// and its end as written, the state, the arrival as a clock time and the
// minutes late or early (0 when no number; `dkHam` as written).
struct DevamKisisi {
  QString gun, ad, kisiTur, tur, planBas, planBit, durum, gelis;
  double dk = 0;
  QString dkHam;
};
// A late order: its kind ("masa", "gelal", else an outside order), table,
// number, customer and items as written, its total (also from a text), when
// it was taken (whole ms, 0 when none; `zamanSaati` as a clock time),
// whether it still waits, when it was ready and due as clock times and its
// minutes late.
struct GecikenSiparis {
  QString tur, masa, id, musteri, kalem;
  double toplam = 0;
  qint64 zaman = 0;
  QString zamanSaati;
  bool bekliyor = false;
  QString hazirSaati, hedefSaati;
  double gecikmeDk = 0;
};
// The attendance report of a range: its people (the maps of "kisiler"), the
// summary's counts by state when "ozet" is a map, and the late orders (the
// maps of the list).
struct DevamRaporuKaydi {
  QList<DevamKisisi> kisiler;
  std::optional<QHash<QString, double>> ozet;
  QList<GecikenSiparis> siparisler;
};
// The report and the list as `devamVeGecikenler` gives them: a report that
// is no map fails with "Devam raporu okunamadı.", a list that is neither a
// list nor empty with "Geç kalan siparişler okunamadı.".
DevamRaporuKaydi devamRaporuKaydi(const Json &rapor, const Json &siparisler);
// `devamVeGecikenler` read so. A failure passes on.
QCoro::Task<DevamRaporuKaydi> devamRaporu(QString kod, QString bas, QString bit);

// The shop's details as the card's form edits them, each as typed.
struct DukkanBilgileri {
  QString m2, gunlukMusteri, notu, kira, elektrik, su, dogalgaz, internet, digerSabit;
  QString mulkiyet = QStringLiteral("kira");
  QString acilis;
};
// A month's shop card: the details when "bilgiler" is a map (each as
// written, the tenure "kira" when missing) and their m² as a number; the
// figures, each when it is a number (the costs and profit 0 when not), or as
// written; the district, province and the district's counts.
struct DukkanKartiKaydi {
  std::optional<DukkanBilgileri> bilgiler;
  double m2 = 0;
  std::optional<double> ciro, gunlukCiro, satisBasiCiro, sabitGider, m2BasiCiro, kiraYuzde, sabitYuzde,
      donusum;
  double gider = 0, personel = 0, kar = 0;
  QString gun, tahminiMusteri, ilce, il, ilcedeIsletme;
  std::optional<QString> satis, gunlukSatis, ilcedeAyniIs, yasAy;
};
// A card of `dukkanKarti` or `dukkanKaydet`: nothing for an answer that is
// no map.
std::optional<DukkanKartiKaydi> dukkanKartiKaydi(const Json &cevap);
// `dukkanKarti` read so; an answer that is no map fails with "Dükkân kartı
// okunamadı.". A failure passes on.
QCoro::Task<DukkanKartiKaydi> dukkan(QString kod, QString ay);
// The shop facts a save sends: every field trimmed with its first ","
// made "." (the note as typed), then the tenure and the opening day.
Json dukkanV(const QList<QPair<QString, QString>> &alanlar, const QString &mulkiyet, const QString &acilis);
// Saves the details through `dukkanKaydet` and gives the card it answers;
// nothing when that answer is no map (the save is done). A failure passes
// on.
QCoro::Task<std::optional<DukkanKartiKaydi>> dukkaniKaydet(QString kod, DukkanBilgileri b);

// One recommendation: its level, title, subject and text as written, and
// the question about it for the assistant (`tekSoru`).
struct Tavsiye {
  QString seviye, baslik, konu, metin, soru;
};
// A machine group slowing the kitchen: its name, its extra minutes as
// written and its machines' names.
struct Darbogaz {
  QString grup, farkDk;
  QStringList makineler;
};
// The capacity of the business: staff and couriers (0 when no number), the
// orders of the peak hour when the report has them, the staff needed now and
// for 30 % growth and the assumption as written, and the bottlenecks.
struct Kapasite {
  double calisan = 0, kurye = 0;
  std::optional<QString> zirveSaatSiparis;
  QString gerekenCalisan, buyumeGerekenCalisan, varsayim;
  QList<Darbogaz> darbogazlar;
};
// The average of the district or of the system: how many businesses as
// written and its figures that are numbers, by key.
struct KiyasOrtalamasi {
  QString isletme;
  QHash<QString, double> degerler;
};
// The neighbourhood comparison: the district as written (`ilceAdi` when it
// is a text that is not empty), the same-trade counts as written and as
// numbers, the days ("30" when no number), the business's own figures and
// the district's average, else the system's.
struct Kiyas {
  QString ilce;
  std::optional<QString> ilceAdi;
  QString ilcedeAyniIs, sistemdeAyniIs;
  double ilcedeAyniIsSayi = 0, sistemdeAyniIsSayi = 0;
  QString gun;
  QHash<QString, double> ben;
  std::optional<KiyasOrtalamasi> ort;
  bool ilceOrtalamasi = false;
};
// The recommendations' report: the days of data and the month as written,
// the recommendations (the maps of "tavsiyeler"), the capacity and the
// comparison.
struct TavsiyeRaporu {
  QString gunVeri, ay;
  QList<Tavsiye> tavsiyeler;
  Kapasite kapasite;
  Kiyas kiyas;
};
// The report of an answer: nothing for an empty answer (no report); an
// answer of another kind fails with "Tavsiye raporu okunamadı.".
std::optional<TavsiyeRaporu> tavsiyeRaporuKaydi(const Json &cevap);
// "tavsiye_raporu" read so. A failure passes on.
QCoro::Task<std::optional<TavsiyeRaporu>> tavsiyeRaporu(QString kod);

// The best sellers between two day keys, "cok_satanlar" {"f", "ilk", "son",
// "butun"}: the answer as it came. A failure passes on.
QCoro::Task<Json> cokSatanlar(QString kod, QString ilk, QString son, bool butun);
// The couriers' reviews of the business, "firma_degerlendirmeleri_oku"
// {"firma"}: the answer as it came. A failure passes on.
QCoro::Task<Json> degerlendirmeler(QString kod);
// The kitchen's preparation by product group over the last `gun` days,
// "mutfak_grup_performansi" {"f", "gun"}: the answer as it came. A failure
// passes on.
QCoro::Task<Json> grupPerformansi(QString kod, int gun);

// The best sellers' answer: the totals (the list's number reading), the
// period's days as written, the products that are maps and the names (texts
// only) of those that sold before and not now.
struct CokSatanlarOzeti {
  double toplamAdet = 0, toplamTutar = 0;
  QString gun;
  QList<Json> urunler;
  QStringList satmayanlar;
};
CokSatanlarOzeti cokSatanlarOzeti(const Json &cevap);
// One best seller: its name and category as written, this period's and the
// previous period's counts and its amount.
struct CokSatanUrun {
  QString ad, kategori;
  double adet = 0, onceki = 0, tutar = 0;
};
CokSatanUrun cokSatanUrun(const Json &urun);

// The reviews' summary: how many (0 when unreadable), the average and the
// count as written, the reviews that are maps.
struct DegerlendirmeOzeti {
  double sayi = 0;
  QString ortalama, sayiMetni;
  QList<Json> yorumlar;
};
DegerlendirmeOzeti degerlendirmeOzeti(const Json &cevap);
// One review: its stars (0 to 5), its day (epoch ms, whole part) when it has
// one, and its text as written.
struct Degerlendirme {
  int yildiz = 0;
  std::optional<qint64> zaman;
  QString yorum;
};
Degerlendirme degerlendirme(const Json &yorum);

// The product groups' answer: the groups that are maps and the overall
// average as the section writes minutes.
struct GrupOzeti {
  QList<Json> gruplar;
  QString genel;
};
GrupOzeti grupOzeti(const Json &cevap);
// One product group's line: its name and order count as written, the
// averages of the orders with and without it as minutes and the difference
// cell.
struct GrupSatiri {
  QString kategori, siparis, ortalama, diger;
  QString fark;
  int vurgu = 0;
};
GrupSatiri grupSatiri(const Json &grup);

// The kitchen's preparation over the last `gun` days, "mutfak_performansi"
// {"f", "gun"}; the products' preparation, "mutfak_urun_performansi"; the
// vehicles' work, "arac_performansi" (same arguments): the answer as it came.
// A failure passes on.
QCoro::Task<Json> mutfakPerformansi(QString kod, int gun);
QCoro::Task<Json> urunMutfakPerformansi(QString kod, int gun);
QCoro::Task<Json> aracPerformansi(QString kod, int gun);

// The kitchen's summary: the orders measured (nearest whole number, and the
// count as read), the average preparation as the section writes numbers ("0"
// when none), the late ones, the on-time and late counts as written and the
// hours for the chart.
struct MutfakOzeti {
  qint64 adet = 0;
  double adetSayi = 0, gec = 0;
  QString ortalama, erkenMetni, gecMetni;
  Json saatler;
};
MutfakOzeti mutfakOzeti(const Json &cevap);

// One product's preparation: its name, station and orders as written, the
// real and the written average and the worst time in minutes, and the share
// of late ones (red from 30 %).
struct UrunHazirlama {
  QString ad, istasyon, siparis;
  std::optional<double> ortalama, yazili;
  QString ortalamaMetni, enKotuMetni;
  std::optional<QString> gecYuzde;
  bool gecKirmizi = false;
};
UrunHazirlama urunHazirlama(const Json &urun);

// One vehicle's line: plate, driver (a text that is not empty), packages
// (nearest whole number), the average and the longest delivery as "N dk"
// ("–" when no number), the costs and distance when they are numbers and the
// consumption as the section writes numbers.
struct AracSatiri {
  QString plaka;
  std::optional<QString> surucu;
  qint64 paket = 0;
  QString ortTeslim, enUzunTeslim;
  std::optional<double> gider, km, paketBasi, kmBasi;
  std::optional<QString> tuketim;
};
AracSatiri aracSatiri(const Json &arac);

// One employee's line of the other staff: days worked, late arrivals and
// extra minutes (0 when no number), the same as written, and the minutes
// worked and extra as whole numbers.
struct DigerCalisanSatiri {
  double mesai = 0, gec = 0, ekDk = 0;
  QString mesaiMetni, gecMetni, gecDkMetni;
  qint64 dk = 0, ekDkTam = 0;
};
DigerCalisanSatiri digerCalisanSatiri(const Json &satir);

// ---- the performance page's readers ----

// A delay cell: "2 kez · 17 dk" for a map whose "adet" is above 0, else "—".
QString _gecikme(const Json &deger);
// This week's note of a courier: "haftaNotu" truncated and limited to -5..5.
int haftaNotu(const Json &kurye);
// Couriers weakest first ("puan", missing counts 0), then by name.
void kuryeleriSirala(QList<Json> &kuryeler);
// Firms by name ("ad", else "kod").
void firmalariSirala(QList<Json> &firmalar);
// The amber stars of a review: "yildiz" truncated, limited to 0..5.
int yildiz(const Json &yorum);
// The columns of the kitchen's hourly chart from its hours (maps with "saat",
// "adet", "gec", "erken", "ortSure", "ortGecikme", "ortErken"), the first
// hour to the last, an hour without an entry drawn empty.
QList<performans::SaatSutunu> saatSutunlari(const Json &saatler);
// The staff score out of 10 of one employee row ("mesailer" with their
// "gecDk", and "ekDk"), two decimals at most.
double calisanPuani(const Json &satir);
// Lowest score first, then by the name's ("adSoyad") character codes.
void calisanlariSirala(QList<Json> &satirlar);
// The question about one recommendation ("baslik", "konu", "seviye",
// "metin") for the assistant.
QString tekSoru(const Json &tavsiye);

}  // namespace raporlar_arka
