// The accounting home: the period's summary and its tabs (sales, expenses,
// staff and their pay, couriers' pay arrangements and payments, invoices and
// e-documents, the day's close), the strip of new documents and the courier
// fees between linked firms. This is the file of src/muhasebe that names the
// backend's procedures and wire fields of what it holds: it calls them and
// turns the answers into typed records with the tolerant readers of
// platform/json; its widgets read those records and call these functions
// with plain values. Every call passes the backend's failure on unchanged;
// the screens word it. The writes of the page's action routine come as an
// `Islem` (the call and its arguments) that the page runs with "f" first.
//
// The home's files:
//   muhasebe_arka        this file
//   muhasebe_sayfasi     the panel's "Muhasebe" page: the period, the summary
//                        cards and the tabs
//   muhasebe_sekmeleri, muhasebe_ozet, satis_isi_haritasi
//                        the tabs, the summary and the sales heat map
//   muhasebe_personel, muhasebe_kisi_tablosu, muhasebe_maas, muhasebe_bordro
//                        the staff tab, its tables, salaries and the payroll
//   stok_hakedis_duzeni  the couriers' pay arrangements
//   kisi_faturalari, muhasebe_fatura_penceresi, muhasebe_ebelge, yeni_evraklar
//                        a person's invoices, the invoice window, the
//                        e-documents and the strip of new documents
//   kurye_alacaklari     the courier fees between the business and its firms
//   gun_sonu             the day's close (headquarters shows it too)
//   stok_muhasebe_ek     the accounting export and its shared pieces
//   muhasebe_ortak, muhasebe_yuvalari
//                        the home's shared readers and texts, the tabs that
//                        other work builds
// Outside the home the shell opens its page (src/sayfalar/sayfa_govdesi.cpp)
// and headquarters places the day's close and the export's pieces.
#pragma once
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"

namespace muhasebe_arka {

// An invoice's file: its name and its bytes in Base64, as sent.
struct FaturaDosyasi {
  QString ad, veri;
};

// A courier fee between the business and a linked firm: the firm's name
// (when it names one), whether the business is owed ("alacak") or owes, the
// fee, what was paid and what remains.
struct KuryeAlacagi {
  std::optional<QString> firma;
  QString yon;
  double alacak = 0, tahsilat = 0, kalan = 0;
};
// "firma_kurye_alacaklari" {"f"}: the fees, its maps only.
QCoro::Task<QList<KuryeAlacagi>> kuryeAlacaklari(QString kod);

// A person with newly uploaded documents: the person's kind and key, the
// name and how many, each as written.
struct YeniEvrak {
  QString kisiTur, kisi, ad, sayi;
};
// "muhasebe_yeni_evrak_listesi" {"f"}: its maps only.
QCoro::Task<QList<YeniEvrak>> yeniEvraklar(QString kod);

// A cell of the sales heat map: its weekday (1 … 7) and hour as the backend
// wrote them, the hour when a whole number fits, the number of sales and the
// turnover.
struct IsiHucresi {
  double gun = 0, saatDegeri = 0;
  std::optional<int> saat;
  double adet = 0, tutar = 0;
  // "adet" or "tutar"; 0 for another.
  double deger(const QString &olcu) const;
};
// The heat map of the last four weeks: its cells and its first day (ISO).
struct SatisIsi {
  QList<IsiHucresi> hucreler;
  QString baslangic;
};
// "satis_isi_haritasi" {"f", "butun"}: none when the answer is no map.
QCoro::Task<std::optional<SatisIsi>> satisIsiHaritasi(QString kod, bool butun);

// ------------------------------------------------------------ values
// A value as written: a number in its own text ("2", "2.0", "12.5"), a text
// as it is, "" for a value no text holds (a map, true); none when missing.
std::optional<QString> yazildigi(const Json &deger);
// The accounting's numbers are kept as muhasebe::n reads them (an integer
// stays one, a number's text counts, anything else is 0), so that
// muhasebe::nd, muhasebe::sayiYazisi, topla and cikar work on them.

// ------------------------------------------------------- the period's summary
// A late record added to this period from a month already closed: the
// month it belongs to and the month it was added to (keys "2026-03"), the
// income, expense and staff amounts, and the day end it came in (epoch ms,
// none for no instant).
struct Duzeltme {
  QString aitAy, eklenenAy;
  double gelir = 0, gider = 0, personel = 0;
  std::optional<qint64> zaman;
};
Duzeltme duzeltme(const Json &d);

// A day of the period's income: its day key as written, parcel and table
// sales.
// The screen shows the day only when it is a text (`gunMetni`).
struct GelirGunu {
  std::optional<QString> gun;
  Json paket = 0, masa = 0;
  QString gunMetni;
};
// Income of a payment kind: the kind and the count as written, the amount;
// the kind as the screen writes it (deger::yazi: 12.0 as "12").
struct OdemeTuru {
  std::optional<QString> tur, adet;
  Json tutar = 0;
  QString turYazisi;
};
// An expense of the period as the export writes it: the category, the day,
// the firm, the document number and the note as written, amount and VAT.
// The expenses tab shows the category and the day only when they are texts,
// the firm, number and note as deger::metinHali writes them (when sent), and
// sends the id back as it came.
struct OzetGideri {
  Json id;
  std::optional<QString> kategori, kategoriMetni, tarih, cari, belgeNo, notu;
  Json tutar = 0;
  std::optional<Json> kdv;  // none when not given
  QString tarihMetni;
  std::optional<QString> cariMetni, belgeNoMetni, notuMetni;
};
// A person of the period's staff list: name, kind ("kurye" or another),
// courier standing ("yan" for a side courier), job and the minutes and
// parcels as written; the earnings (none when a go-between pays them) and
// what was paid.
struct OzetKisisi {
  std::optional<QString> ad, tur, sifat, meslek, mesaiDk, ekDk, paket;
  std::optional<Json> hakedis;
  Json odenen = 0;
  // The staff tab's reading of the same person: the kind and key as
  // received (sent back so), the kind, key, standing, name and job as
  // written (texts of texts, "" for no value), the way of work
  // ("sigortali", "sabitEsnaf", "kendi", "aracidan", ...) and section
  // ("mutfak", ...), the body that pays (when sent), the parcels (when
  // sent), whether self-employed, the minutes and the amounts.
  Json turHam, kisiHam;
  QString turYazisi, kisiYazisi, sifatYazisi, adYazisi, meslekYazisi, calisma, bolum;
  std::optional<QString> kaynakAd, paketMetni;
  bool esnaf = false;
  double mesaiDakika = 0, ekDakika = 0, eldeNakit = 0, faturalanan = 0, evrak = 0;
};
OzetKisisi ozetKisisi(const Json &kisi);
// A listing amount between the business and a body: its name (when a
// text), the number of listings as written, the amount and what was paid.
struct IlanKalemi {
  std::optional<QString> ad;
  QString paket;
  double tutar = 0, odenen = 0;
};
// A payment of the period to a person (or a collection from a firm): its id
// as received, kind as a text ("tahsilat", "avans", "fatura", ...), the
// person's kind and key as written, day key, amount, document number and
// note (when sent).
struct PersonelOdemesi {
  Json id;
  QString tur, kisiTur, kisi, tarih;
  double tutar = 0;
  std::optional<QString> belgeNo, notu;
};
PersonelOdemesi personelOdemesi(const Json &odeme);
// A firm the business collects from: its code and name as written.
struct Alacak {
  QString firma, ad;
};
// A move of a firm's current account: a purchase ("gider") or a payment,
// its day, category, document number and note as written, and its amount.
struct CariHareketi {
  bool alim = false;
  QString tarih;
  std::optional<QString> kategori, belgeNo, notu;
  double tutar = 0;
};
// A firm of the period: its id (a number or its text), name, kind
// ("hizmet" or a supplier), tax number and phone as written, this period's
// expense, all bought, paid, and its moves.
// The firms tab writes the name as deger::yazi, the tax number and the
// phone as deger::metinHali (when sent).
struct OzetCarisi {
  std::optional<qint64> id;
  std::optional<QString> ad, tur, vergiNo, telefon;
  Json donemGider = 0, borc = 0, odenen = 0;
  QList<CariHareketi> hareketler;
  QString adYazisi;
  std::optional<QString> vergiNoMetni, telefonMetni;
};
// What remains between the business and a linked firm for couriers: the
// firm's name when it sent a text, "borc" when the business owes.
struct FirmaKalani {
  std::optional<QString> firmaAd;
  QString yon;
  double kalan = 0;
};
// The payments of couriers and staff of the period.
struct KuryeOdemeleri {
  double sigortali = 0, sabitEsnaf = 0, faturaBekleyen = 0, calisan = 0, firmalara = 0, firmalardan = 0,
         eldeNakit = 0;
  QList<FirmaKalani> firmaDokumu;
};
// The summary of a period ("muhasebe_ozeti"): the closed month's instant
// when the month is closed, the late corrections, the income with its days
// and payment kinds, the totals, the expenses, the staff and the firms, the
// couriers' payments when sent, the listing amounts, the payments of the
// period and the firms collected from.
struct MuhasebeOzeti {
  std::optional<qint64> kapali;
  QList<Duzeltme> duzeltmeler;
  Json gelirToplam = 0, gelirPaket = 0, gelirMasa = 0, gelirKasa = 0, gelirKuryeUcreti = 0;
  std::optional<QString> gelirAdet;
  QList<GelirGunu> gelirGunleri;
  QList<OdemeTuru> odemeTurleri;
  Json giderToplam = 0, personelToplam = 0, odenenToplam = 0, kdvToplam = 0, firmaKuryeGideri = 0;
  QList<OzetGideri> giderler;
  QList<OzetKisisi> personel;
  QList<OzetCarisi> cariler;
  std::optional<KuryeOdemeleri> kuryeOdemeleri;
  QList<IlanKalemi> ilanFirmalari, ilanGelirleri;
  QList<PersonelOdemesi> odemeler;
  QList<Alacak> alacaklar;
};
MuhasebeOzeti muhasebeOzeti(const Json &ozet);
// "muhasebe_ozeti" {"f", "ilk", "son"}: the summary of the days from `ilk`
// to `son` (day keys); an answer that is no map is an empty summary.
QCoro::Task<MuhasebeOzeti> muhasebeOzeti(QString kod, QString ilk, QString son);

// The business's profile as the accounting reads it: its kind
// ("restoran", "market", ... when a text) and whether couriers are switched
// off (`kurye` false).
struct IsletmeProfili {
  std::optional<QString> profil;
  bool kuryeKapali = false;
};
IsletmeProfili isletmeProfili(const Json &profil);
// The profile of the business `kod` (none when it has none).
QCoro::Task<std::optional<IsletmeProfili>> isletmeProfili(QString kod);

// A product's cost: its name, the sale price (none when unknown), the cost,
// the profit (none when unknown), the rate (none when unknown) and whether
// some prices of its recipe are missing.
struct UrunMaliyeti {
  QString ad;
  std::optional<Json> fiyat, kar, oran;
  Json maliyet = 0;
  bool eksik = false;
};
// The product costs of an answer sorted by rate, lowest first, those
// without one last (its maps only).
QList<UrunMaliyeti> maliyetSirasi(const Json &cevap);
// The product costs of the business `kod`, sorted so.
QCoro::Task<QList<UrunMaliyeti>> maliyetler(QString kod);

// ------------------------------------------------------ the page's writes
// A write through the accounting page's action routine: the call and its
// arguments (the routine puts "f" first and reads the summary again).
struct Islem {
  std::function<QCoro::Task<Json>(Json)> cagri;
  Json arguman;
};
// An expense ("muhasebe_kaydi" of kind "gider"): its category, amount, day
// key, note, firm, document number and VAT (none for not given).
Islem giderEkle(QString kategori, double tutar, QString tarih, std::optional<QString> notu,
                std::optional<qint64> cari, std::optional<QString> belgeNo, std::optional<double> kdv);
// The removal of the expense `id` (as received).
Islem giderSil(Json id);
// A new firm ("cari_kaydet"): name, kind, tax number and phone.
Islem cariEkle(QString ad, QString tur, std::optional<QString> vergiNo, std::optional<QString> telefon);
// A payment to the firm `cari` ("muhasebe_kaydi" of kind "cari_odeme").
Islem cariOdemesi(qint64 cari, double tutar, std::optional<QString> notu);
// The removal of the firm `id` from the list ("cari_sil").
Islem cariKaldir(qint64 id);

// ------------------------------------------------------ receipts to expenses
// A file sent to the assistant: its kind ("pdf" or "resim"), name and media
// type, by its name.
struct FisEki {
  QString tur, ad, medya;
};
FisEki fisEki(const QString &yol);
// What the assistant answered: `gecersiz` for an answer that is neither a
// map nor null, its error and its text (when sent) and whether it offered
// records.
struct FisCevabi {
  bool gecersiz = false, oneriVar = false;
  std::optional<QString> hata, metin;
};
FisCevabi fisCevabi(const Json &cevap);
// "yz-asistan" asked to add the receipts (each with its bytes) as expenses.
QCoro::Task<FisCevabi> fistenGider(QString kod, QList<QPair<FisEki, QByteArray>> ekler);

// --------------------------------------------------------------- the VAT
// An invoice to issue to a firm.
struct KesilecekFatura {
  QString firma;
  double matrah = 0, kdv = 0, toplam = 0;
};
// A month of the VAT table: its key ("2026-03"), sales, their VAT and the
// VAT of the documents received.
struct VergiAyi {
  QString ay;
  double satis = 0, satisKdv = 0, gelenKdv = 0;
};
// A document received: its day key, from whom and its number (when sent),
// whether it is a tradesman's invoice ("fatura"), its category when a text,
// amount and VAT (when sent).
struct GelenBelge {
  QString tarih;
  std::optional<QString> kimden, belgeNo, kategori;
  bool fatura = false;
  double tutar = 0;
  std::optional<double> kdv;
};
// The VAT estimate of a period: the sales VAT rate as written (when set),
// sales (total, VAT, count as written, whether the rate is added on top),
// the documents received (VAT, total, count), what is to pay, the invoices
// to issue, the months and the documents.
struct VergiOzeti {
  std::optional<QString> oran;
  double satisToplam = 0, satisKdv = 0;
  QString satisAdet;
  bool kdvHaric = false;
  double gelenKdv = 0, gelenToplam = 0;
  QString gelenAdet;
  double odenecek = 0;
  QList<KesilecekFatura> faturalar;
  QList<VergiAyi> aylar;
  QList<GelenBelge> belgeler;
};
VergiOzeti vergiOzeti(const Json &ozet);
// "vergi_ozeti" {"f", "ilk", "son"} (an answer that is no map is empty).
QCoro::Task<VergiOzeti> vergiOzeti(QString kod, QString ilk, QString son);
// "muhasebe_ayari" {"f", "satis_kdv"}: the sales VAT rate (none clears it).
QCoro::Task<> satisKdvKaydet(QString kod, std::optional<double> oran);

// ------------------------------------------------------------ e-documents
// An e-document of the period: its id as received (sent back so) and its
// text, its kind ("e_fatura", "e_arsiv", "e_adisyon", ...) and state as
// written, its number (none when missing or empty), whether a cancellation
// is pending, whether it has a PDF, whether it was made in the test
// environment, when it was made (epoch ms), VAT, total, the integrator's
// error and the buyer (a company's title and tax number, or a person's name).
struct EBelge {
  Json id;
  QString kimlik, tur, durum, hata;
  std::optional<QString> belgeNo;
  bool iptalIstegi = false, pdf = false, test = false;
  double olusturma = 0, kdv = 0, toplam = 0;
  bool kurumsal = false;
  QString unvan, vkn, aliciAdi;
};
EBelge eBelge(const Json &belge);
// A sale of the last three days without a document: its name, when, its
// total and its source with the source's id (as written).
struct KesilmemisSatis {
  QString ad, kaynak, kaynakId;
  double zaman = 0, toplam = 0;
};
// The e-documents of a period, whether the integrator is connected, and the
// sales without a document (their maps only).
struct EBelgeVerisi {
  bool bagli = false;
  QList<EBelge> belgeler;
  QList<KesilmemisSatis> kesilmemis;
};
EBelgeVerisi eBelgeVerisi(const Json &veri);
// "e_belgelerim" {"f", "ilk", "son"}.
QCoro::Task<EBelgeVerisi> eBelgelerim(QString kod, QString ilk, QString son);
// "e-belge" ?gonder=1 {"firma", "id"}: sends a queued document now; the
// integrator's error when it answered one.
QCoro::Task<std::optional<QString>> eBelgeGonder(QString kod, Json id);
// A document's PDF: the address or the page to show, or the error.
struct EBelgePdf {
  std::optional<QString> adres, html, hata;
};
// "e-belge" ?pdf=1 {"firma", "id"}.
QCoro::Task<EBelgePdf> eBelgePdf(QString kod, Json id);
// "e_belge_iptal" {"f", "id", "neden"}; then, when `ilet`, the cancellation
// is sent to the integrator ("e-belge" ?gonder=1), whose failure the
// document's own state tells later.
QCoro::Task<> eBelgeIptal(QString kod, Json id, bool ilet);

// ------------------------------------------- couriers' pay arrangements
// A pay arrangement of the couriers (insured or self-employed): its kind as
// written ("saatlikPaketKm", "sadecePaketBasi", "aylikPaketBasi"; `turMetni`
// when it was a text), whether cancelled parcels count, and its numbers
// (none for a value that is no number); the reset day also as written.
struct HakedisDuzeni {
  QString tur;
  std::optional<QString> turMetni;
  bool iptalDahil = false;
  std::optional<double> saatlikUcret, paketBasiUcret, kmBasinaPaket, sifirlamaGunu, maas;
  QString sifirlamaGunuYazisi;
};
HakedisDuzeni hakedisDuzeni(const Json &duzen);
// The arrangement of the business (`esnaf` the self-employed one); none
// when it has none.
QCoro::Task<std::optional<HakedisDuzeni>> hakedisDuzeni(QString kod, bool esnaf);
// Writes the arrangement of its kind into the business's record: the kind,
// its numbers, and whether cancelled parcels count.
QCoro::Task<> hakedisDuzeniKaydet(QString kod, bool esnaf, HakedisDuzeni duzen);
// A line of the arrangement's history: from when (epoch ms; none for from
// the start) and the arrangement (when sent).
struct HakedisGecmisi {
  std::optional<double> zaman;
  std::optional<HakedisDuzeni> duzen;
};
// "hakedis_duzeni_gecmisi_oku" {"f"}: newest first (its maps only; none for
// an answer that is no list).
QCoro::Task<QList<HakedisGecmisi>> hakedisGecmisi(QString kod);

// A payment calendar of one kind as the backend keeps it: a map of its
// period and days, edited in place and saved whole. Two calendars differ
// when their JSON texts do (key order counts).
struct OdemeTakvimi {
  Json harita = Json::object();
};
// The period ("" when none).
QString takvimPeriyodu(const OdemeTakvimi &t);
// The value of a day key: a number truncated, else `varsayilan`.
int takvimGunu(const OdemeTakvimi &t, const QString &anahtar, int varsayilan);
// The calendar's JSON text ("null" for none).
QString takvimMetni(const std::optional<OdemeTakvimi> &t);
// The calendar with the period `periyot` (none removes the calendar): the
// days kept, the payment day taken over where it fits the period.
std::optional<OdemeTakvimi> periyotlu(const std::optional<OdemeTakvimi> &t,
                                      const std::optional<QString> &periyot);
// The calendar with the day key `anahtar` set to `gun`.
OdemeTakvimi gunlu(const std::optional<OdemeTakvimi> &t, const QString &anahtar, int gun);
// The payment calendars of an owner ("odeme_takvimi_oku" {"sahip"}): the
// answer when it is a map, else an empty map.
QCoro::Task<Json> odemeTakvimleri(QString sahip);
// The calendar of the kind `tur` ("sigortali" or "esnaf"); none when unset.
QCoro::Task<std::optional<OdemeTakvimi>> odemeTakvimi(QString sahip, QString tur);
// "odeme_takvimi_kaydet": the period and days of the calendar (none clears it).
QCoro::Task<> odemeTakvimiKaydet(QString sahip, QString tur, std::optional<OdemeTakvimi> t);

// ------------------------------------------------------ earnings payments
// A payment calendar as the period table reads it: the period (`periyot`
// as a text, `periyotYazisi` as written), its days read loosely (none when
// not given) and the days as written for the header's chip.
struct DonemTakvimi {
  QString periyot, periyotYazisi, odemeGunuYazisi;
  std::optional<double> ayGunu, bolumGunu, odemeGunu, odemeGunu2;
  std::optional<QString> bolumGunuYazisi, odemeGunu2Yazisi;
};
DonemTakvimi donemTakvimi(const Json &takvim);
// The calendars of the business by kind ("sigortali", "esnaf"), those set.
QCoro::Task<QHash<QString, DonemTakvimi>> donemTakvimleri(QString sahip);

// A person's invoice of a period (self-employed) or the document of a
// payment: requested (epoch ms, 0 for not), paid, approved (none for not),
// the file's name and who uploaded it, the requested amount and VAT rate
// (as written and as numbers), the note, the pay day, the person's
// decision ("kabul" or a rejection) with its reason and the business's
// reason for sending it back.
struct DonemBelgesi {
  double istek = 0, odendi = 0;
  std::optional<double> onay;
  QString ad, yukleyen, istekNotu, odemeGunu, kisiKarar, redNedeni;
  std::optional<QString> istekTutarYazisi, kdvOraniYazisi, firmaRedNedeni;
  double istekTutar = 0, kdvOrani = 0;
};
// A person of a period's earnings: the kind and key as received (sent back
// so) and as written, the name, the job, the earnings, whether they were
// computed, whether self-employed, the document.
struct DonemKisisi {
  Json turHam, kisiHam;
  QString tur, kisi, ad, meslek;
  double hakedis = 0;
  bool hesapli = false, esnaf = false;
  DonemBelgesi belge;
};
DonemBelgesi donemBelgesi(const Json &belge);
DonemKisisi donemKisisi(const Json &kisi);
// "hakedis_donem_listesi" {"sahip", "ilk", "son"}: the people with
// earnings of the period, of one kind (self-employed or not).
QCoro::Task<QList<DonemKisisi>> donemListesi(QString sahip, QString ilk, QString son, bool esnaf);
// "hakedis_odeme_onayla": the person's payment of the period.
QCoro::Task<> hakedisOdemeOnayla(QString sahip, DonemKisisi kisi, QString ilk, QString son, double tutar);
// "hakedis_belgesi_ekle": a document (name, media type, bytes) of the period.
QCoro::Task<> hakedisBelgesiEkle(QString sahip, DonemKisisi kisi, QString ilk, QString son, QString ad,
                                 QString medya, QByteArray bayt);
// "hakedis_belgesi" {"sahip", "kisi_tur", "kisi", "ilk"}: the document's
// file name and its bytes in Base64 (none for an answer that is no map).
QCoro::Task<std::optional<FaturaDosyasi>> hakedisBelgesi(QString sahip, DonemKisisi kisi, QString ilk);
// The self-employed invoice flow of a person and period (from `ilk`):
// "hakedis_fatura_iste", "_onayla" (the pay day), "_geri_cevir" (the
// reason), "_odendi".
QCoro::Task<> faturaIste(QString sahip, DonemKisisi kisi, QString ilk, QString son, double tutar,
                         double kdvOrani, std::optional<QString> notu);
QCoro::Task<> faturaOnayla(QString sahip, DonemKisisi kisi, QString ilk, std::optional<QString> odemeGunu);
QCoro::Task<> faturaGeriCevir(QString sahip, DonemKisisi kisi, QString ilk, QString neden);
QCoro::Task<> faturaOdendi(QString sahip, DonemKisisi kisi, QString ilk);

// ------------------------------------------------------------ staff tab
// The names of the business's two staff sections ("Salon", "Mutfak" when it
// gave none).
struct BolumAdlari {
  QString salon = QStringLiteral("Salon"), mutfak = QStringLiteral("Mutfak");
  bool operator==(const BolumAdlari &) const = default;
};
// The section names of the business ("calisan_bolum_adlari" through the
// shift planner's data): one read per business for the run; a failure
// gives the defaults.
QCoro::Task<BolumAdlari> bolumAdlari(QString kod);
// Tests: the kept names forgotten.
void bolumAdlariniUnut();
// A shift of a section's work history: its start and end (epoch ms; none
// while it runs), minutes, minutes late and extra minutes.
struct GecmisMesaisi {
  qint64 baslangic = 0;
  std::optional<qint64> bitis;
  double dk = 0, gecDk = 0, ekDk = 0;
};
// A worker of a section's work history: id, kind, name, staff number and
// shift count as written, the numbers of the period, whether paid by the
// hour, and the shifts.
struct CalisanKaydi {
  qint64 id = 0;
  QString tur, adSoyad, no, mesaiYazisi;
  double mesai = 0, dk = 0, hakedis = 0, gec = 0, ekDk = 0, gecDk = 0, ucret = 0;
  bool saatlik = false;
  QList<GecmisMesaisi> mesailer;
};
// The work history of the section `bolum` from `ilk` to `son` (its maps).
QCoro::Task<QList<CalisanKaydi>> calisanGecmisi(QString kod, QString ilk, QString son, QString bolum);
// A payment to a person (or an advance, or an incoming invoice) of the kind
// `tur` with its amount, note, document number and VAT (none for not
// given), through the page's action routine.
Islem kisiOdemesi(QString tur, const OzetKisisi &kisi, double tutar, std::optional<QString> notu,
                  std::optional<QString> belgeNo, std::optional<double> kdv);
// The removal of a payment record.
Islem odemeSil(Json id);

// ------------------------------------------------------------- salaries
// A current employee of the salaries tab: the record as received (sent back
// whole with a new wage), the id (a number or its text, 0 without one), the
// name and kind as written, the wage (muhasebe::n) and its unit when it is
// a text ("aylik", "saatlik").
struct MaasCalisani {
  Json kayit;
  qint64 id = 0;
  QString adSoyad, tur;
  Json ucret = 0;
  std::optional<QString> ucretTuru;
};
// The employees without a leaving date, its maps only; none for an answer
// that is no map.
std::optional<QList<MaasCalisani>> maaslar(const Json &cevap);
// The staff list with their wages of the business `kod`.
QCoro::Task<std::optional<QList<MaasCalisani>>> maaslar(QString kod);
// Saves the wage `ucret` in the unit `tur` of the employee; the list anew
// (none when the answer is no map).
QCoro::Task<std::optional<QList<MaasCalisani>>> maasKaydet(QString kod, MaasCalisani calisan, double ucret,
                                                           QString tur);

// ------------------------------------------------------ a person's invoices
// An invoice a person or the business uploaded: its id as received (sent
// back so), the file's name, whether it is a PDF, whether it is new, who
// uploaded it ("kurye" for the courier), when (epoch ms), and, once it is in
// the books, the amount and the document number as written.
struct KisiFaturasi {
  Json id;
  QString ad;
  bool pdf = false, yeni = false, kuryeYukledi = false;
  double zaman = 0;
  struct Kayit {
    double tutar = 0;
    std::optional<QString> belgeNo;
  };
  std::optional<Kayit> kayit;
};
// "kisi_faturalari_listesi" {"f", "kisi_tur", "kisi"}: the invoices of the
// person (its maps only).
QCoro::Task<QList<KisiFaturasi>> kisiFaturalari(QString kod, QString kisiTur, QString kisi);
// "kisi_faturasi_ekle": a file of the person, its media type and its bytes.
QCoro::Task<> kisiFaturasiEkle(QString kod, QString kisiTur, QString kisi, QString ad, QString medya,
                               QByteArray bayt);
// "kisi_faturasi" {"f", "id"}: the file (none for an answer that is no map).
QCoro::Task<std::optional<FaturaDosyasi>> kisiFaturasi(QString kod, Json id);
// "kisi_faturasi_kaydet": books the invoice as an incoming one with its
// amount, number (none when empty) and VAT.
QCoro::Task<> kisiFaturasiKaydet(QString kod, Json id, double tutar, QString belgeNo,
                                 std::optional<double> kdv);
// "kisi_faturasi_sil" {"f", "id"}.
QCoro::Task<> kisiFaturasiSil(QString kod, Json id);

// -------------------------------------------------------- the day's close
// A row of a table of the day's close: its name or kind, its count as
// written and as a number, its amount. `harita` is false for an entry that
// was no map (the screen skips it, the export writes it empty).
// The branches' chips write the name as deger::yazi (`adYazisi`).
struct GunSonuSatiri {
  bool harita = false;
  std::optional<QString> ad, adet;
  Json adetSayisi = 0, tutar = 0;
  QString adYazisi;
};
// A courier's packages of the day: the name (`adMetin` when it was a text),
// the phone and count as written, the amount and the cash taken at the door.
struct GunSonuKuryesi {
  bool harita = false;
  std::optional<QString> ad, adMetin, tel, adet;
  Json tutar = 0, nakit = 0;
};
// The day-end report of one day (or of every branch): its day and its counts
// as written, the turnover, returns, discounts, VAT, the expected cash and
// the tables in the backend's order. An answer that is no map is an empty
// report.
struct GunSonuRaporu {
  std::optional<QString> gun, adet;
  Json brut = 0, net = 0, ortalamaSepet = 0;
  qsizetype subeSayisi = 0;  // the branches it covers
  std::optional<QString> iadeAdet;
  Json iadeTutar = 0, indirimAdet = 0, indirimTutar = 0;
  Json kdvOran = 0, kdvMatrah = 0, kdv = 0;
  Json nakitKasa = 0, nakitKurye = 0, nakitBeklenen = 0;
  // "odemeler" by kind ("tur"), "kanallar" by channel ("kanal"), the
  // platforms, cancellations by kind, best sellers and the branches
  // ("subeDokumu", the amount its net turnover) by name.
  QList<GunSonuSatiri> odemeler, kanallar, platformlar, iptaller, urunler, subeler;
  QList<GunSonuKuryesi> kuryeler;
};
GunSonuRaporu gunSonuRaporu(const Json &rapor);
// "gun_sonu_raporu" {"f", "gun", "butun"}: the day's close of the day key
// `gun`, of every branch when `butun`.
QCoro::Task<GunSonuRaporu> gunSonuRaporu(QString kod, QString gun, bool butun);

}  // namespace muhasebe_arka
