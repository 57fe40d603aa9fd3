// The orders home: the order board, order entry, the order window and its
// payment boxes, the restaurant register, the incoming orders' cards and the
// kitchen display. This is the file of src/siparis that names the backend's
// procedures and wire fields of what the home alone calls: it calls them and
// turns the answers into typed records with the tolerant readers of
// platform/json; the widgets read those records and call these functions with
// plain values. Every call passes the backend's failure on unchanged; the
// screens word it. Other homes include this file alone: it gives them order
// entry's records and pure rules (siparis_girisi_kurallar) too.
//
// The home's files:
//   siparis_arka         this file, with the texts of an order record that
//                        every order screen shows alike (siparis_metinleri)
//   siparisler           the order board "Siparişler" and its cards
//   siparis_ekrani       the order window of one order
//   odeme_al, odeme_ortak, paket_odeme, masa_ayri_odeme, kasa_num
//                        the payment boxes and their shared pieces
//   siparis_girisi, siparis_girisi_durum, siparis_girisi_kurallar,
//   siparis_girisi_parcalar, siparis_girisi_kalemler, siparis_girisi_urunler,
//   siparis_girisi_kasa, siparis_girisi_kasa_izgara, siparis_girisi_sadakat,
//   siparis_musteri      order entry: the form, its state, rules and pieces
//   restoran_kasa, restoran_kasa_saat, siparis_restoran_kasa,
//   siparis_dis_penceresi
//                        the restaurant register and outside orders (its
//                        cart on this device is kept by this file)
//   siparis_karti, siparis_yeni, siparis_ogrenilenler
//                        incoming orders: the approval card, free-text orders
//                        and the learned phrases
//   siparis_ust_cubugu, telefon_dugmesi, yazici_dugmesi, hazir_dugmesi,
//   platform_kontrolleri
//                        the board's bar, buttons, controls and texts
//   siparis_mutfak, siparis_mutfak_ekran, siparis_mutfak_karti,
//   siparis_mutfak_pencereler
//                        the kitchen display, its cards and dialogs
//   satis_paket_duzenle  the editor of one pool package
// Outside the home the shell opens the board (src/sayfalar/sayfa_govdesi.cpp),
// the kitchen and WhatsApp pages place its widgets, headquarters' call centre
// places order entry and the pool home (src/havuz) opens the package editor,
// which this file gives it (satis_paket_duzenle).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/satis_paket_duzenle.h"
#include "siparis/siparis_girisi_kurallar.h"

namespace siparis_arka {

// One phrase the assistant learned from an approved order: `ifade` ("2
// adana") stands for the product `urun`.
struct OgrenilenIfade {
  QString ifade;
  QString urun;
};

// The business's learned phrases, "siparis_ogrenmelerim" {"f"}: the entries of
// the answer that are maps, in its order. A failure passes on.
QCoro::Task<QList<OgrenilenIfade>> ogrenilenler(QString kod);
// Forgets one learned phrase: "siparis_ogrenmesi_sil" {"f", "ifade"}.
QCoro::Task<> ogrenileniSil(QString kod, QString ifade);

// What the door box of a delivery order reads of the order: its id as sent,
// its payment kind ("" when none) and its total (0 when unreadable).
struct PaketOdemesi {
  Json id;
  QString odeme;
  double toplam = 0;
};
PaketOdemesi paketOdemesi(const Json &siparis);
// Sets the payment kind the courier collects: "siparis_odeme_sekli" {"f",
// "siparis", "sekil"}.
QCoro::Task<> odemeSekliYaz(QString kod, Json siparisId, QString sekil);

// An order written down as free text, as its form holds it.
struct SerbestSiparis {
  QString kaynak;
  QString ad;
  QString telefon;
  QString adres;  // ignored for a pick-up
  QString not_;
  bool gelal = false;
  QString metin;
  QString odeme;
};
// Saves it as a waiting order: "siparis_ekle" {"f", "kaynak", "musteri" {"ad",
// "telefon", "adres", "not", "gelal" when true}, "metin", "odeme"}; gives the
// new order's id as the answer sent it.
QCoro::Task<Json> serbestSiparisEkle(QString kod, SerbestSiparis s);

// The order a save answered with: its member "siparis" when that is a map,
// else an empty map.
Json kaydedilenSiparis(const Json &cevap);
// The payment failure a save answered with ("odemeHatasi"): a text without its
// code, another value as written; nothing when there is none.
std::optional<QString> odemeHatasi(const Json &cevap);
// The receipt's record of a quick sale by amount that waits in the offline
// queue (`kuyrukta` the queue's entry): its queue number as id, its time, no
// lines and the amount `tutar` (as sent) as total and extra charge.
Json cevrimdisiNumKaydi(const Json &kuyrukta, const Json &tutar);
// Marks a saved order delivered through the shared order calls, {"f",
// "siparis"} with the order's id.
QCoro::Task<> teslimEdildi(QString kod, const Json &siparis);

// An order's id as a whole number; 0 when it cannot be read.
qint64 siparisKimligi(const Json &siparis);

// What the editor of a pool package writes: the customer's fields and, for a
// package without an order behind it, its products text and total.
struct PaketDuzeni {
  QString musteriAdi;
  QString telefon;
  QString adres;
  QString aciklama;
  QString odemeTuru;
  std::optional<QString> urunler;
  std::optional<double> genelToplam;
};
// Writes it: "havuz_paketi_duzenle" {"f", "havuz", "d" {"musteriAdi",
// "telefon", "adres", "aciklama", "odemeTuru", and "urunler" and
// "genelToplam" when given}}.
QCoro::Task<> havuzPaketiDuzenle(QString kod, QString havuz, PaketDuzeni d);

// A table record as order entry shows it: its id ("id" read strictly: nothing
// when it is no whole number; `tusNo` the same truncated, 0 when no number),
// its name ("ad" as written), its area ("alan" as written, nothing when
// missing) and its open bill ("toplam", 0 when unreadable).
struct MasaOzeti {
  std::optional<qint64> id;
  qint64 tusNo = 0;
  QString ad;
  std::optional<QString> alan;
  double toplam = 0;
};
MasaOzeti masaOzeti(const Json &masa);

// A customer record as order entry shows it: the customer's note ("notu" as
// written), the name to show ("ad" when filled, else the phone number), the
// phone as written, and the name and address as written when the record has
// them.
struct MusteriOzeti {
  QString notu;
  QString gorunenAd;
  QString telefon;
  std::optional<QString> ad;
  std::optional<QString> adres;
  // For the customer lists: the name when filled, the name and address as
  // written ("" when none), whether the customer is in the system ("bagli"),
  // the number of orders ("sayi" when a number, else 0, with its text) and
  // the last one's instant ("son").
  std::optional<QString> doluAd;
  QString adMetni;
  QString adresMetni;
  bool bagli = false;
  double siparisSayisi = 0;
  QString siparisSayisiMetni;
  std::optional<qint64> son;
};
MusteriOzeti musteriOzeti(const Json &musteri);
// Deletes the customer with phone `tel`: "musteri_sil" {"f", "tel"}.
QCoro::Task<> musteriSil(QString kod, QString tel);

// The stock's answer for a scanned barcode as order entry reads it: whether a
// stock item is registered under it ("kalem" a map), the product it sells
// ("urunId", nothing when it has no sale price) and the item's name.
struct BarkodKalemi {
  bool kayitli = false;
  std::optional<qint64> urunId;
  QString ad;
};
BarkodKalemi barkodKalemi(const Json &cevap);

// An incoming order as the WhatsApp page lists it: its source ("kaynak" as
// written), whether it still waits ("durum" "bekliyor"), its time as
// "dd.MM.yy HH:mm" and, once handled, the decision line ("reddedildi" with
// its note, "onaylandı", "yapay zekâ pakete ekledi", "otomatik pakete
// eklendi" or "pakette").
struct GelenSiparis {
  QString kaynak;
  bool bekliyor = false;
  QString zaman;
  QString karar;
};
GelenSiparis gelenSiparis(const Json &siparis);

// The kitchen features a device's rights (`yetki`, as read) hand to the
// kitchen display: nothing (every default) on the main device ("ana"), its
// map "ozellikler" otherwise (empty when none), and every kitchen feature off
// when the rights are no map.
std::optional<Json> mutfakOzellikleri(const Json &yetki);

// The food platform an order came from ("platform" as written; empty when
// none).
QString platformu(const Json &siparis);

// Whether incoming orders go to the pool at once: "siparis_otomatik_havuz_durumu"
// {"f"}, and setting it, "siparis_otomatik_havuz_ayarla" {"f", "acik"}; each
// answers the switch as it now is (true only for a true answer).
QCoro::Task<bool> otomatikHavuz(QString kod);
QCoro::Task<bool> otomatikHavuzAyarla(QString kod, bool acik);

// The restaurant register's reads. The tables of "masalarim" as order entry
// takes them (`masaGirdisi` of each map in "masalar"); nothing when the
// answer is no map.
QCoro::Task<std::optional<QList<Json>>> kasaMasalari(QString kod);
// A table entry as order entry takes it, from the backend's table: its "id",
// "ad" and "alan" as they came and its bill's "toplam".
Json masaGirdisi(const Json &masa);
// A table's id as a whole number, also from a text that writes one.
std::optional<qint64> masaKimligi(const Json &masa);
// The number of the day's orders (the answer of the day's list) that wait
// for approval; nothing when the answer is no list.
std::optional<int> bekleyenSayisi(const Json &siparisler);
// The count of the kitchen's warnings ("mutfak_uyarilari" {"f"}); nothing
// when the answer is no list.
QCoro::Task<std::optional<int>> mutfakUyariSayisi(QString kod);
// The total of a saved order; nothing when it is no number.
std::optional<double> siparisToplami(const Json &siparis);
// The invoice strip's order id: only for an order without a table whose id
// is a whole number (also a text that writes one).
std::optional<qint64> faturaNo(const Json &siparis);

// What the ready control reads of an order: whether it is gone (cancelled
// or rejected), whether it is ready ("hazirZamani" set), and the instants
// (`json::msMi`) it started, became ready and is due.
struct HazirlikZamanlari {
  bool silindi = false;
  bool hazir = false;
  std::optional<qint64> bas, son, hedef;
};
HazirlikZamanlari hazirlikZamanlari(const Json &siparis);
// Marks the order ready through the shared order calls, {"f", "siparis",
// "hazir" true} with the order's id.
QCoro::Task<> hazirIsaretle(QString kod, const Json &siparis);
// The weekly question about the preparation base ("hazirlik_onerisi" {"f"}):
// the measured average, the number of orders measured and the base as texts,
// and the average as sent (what goes back when it is taken). Nothing when the
// answer is no map; a failure passes on.
struct HazirlikOnerisi {
  QString ortalama, olcum, tabanDk;
  Json ortalamaDegeri;
};
QCoro::Task<std::optional<HazirlikOnerisi>> hazirlikOnerisi(QString kod);

// A table reservation as the board's row shows it: its instant (nothing when
// unreadable), table, guest and party size as texts, the phone when there is
// one, the pre-order (trimmed; one that is no text counts as none) and
// whether it went to the kitchen ("siparisId" set).
struct RezervasyonOzeti {
  std::optional<qint64> zaman;
  QString masa, ad, kisi;
  std::optional<QString> telefon;
  QString onSiparis;
  bool mutfakta = false;
};
RezervasyonOzeti rezervasyonOzeti(const Json &rezervasyon);

// ---------------------------------------------------------------- a table's bill line by line

// A line of a table's open bill: its product id and quantity as sent (what
// paying the whole rest sends back), its name, its quantity as a whole number
// and as a number (0 when unreadable) and its unit price (0 when unreadable).
struct HesapKalemi {
  Json urunId;
  Json adetDegeri;
  QString ad;
  qint64 adet = 0;
  double adetSayisi = 0;
  double fiyat = 0;
};
struct AcikHesap {
  qint64 id = 0;
  QList<HesapKalemi> kalemler;
};
// The account of a "masa_acik_hesap" answer (its id under "id") or a
// "masa_kalem_ode" one (under "hesap"): its "kalemler" (none when that is no
// list); nothing when the answer is no map.
std::optional<AcikHesap> acikHesapOku(const Json &cevap, const char *idAnahtari = "id");
// A table's open bill: "masa_acik_hesap" {"f", "masa"}.
QCoro::Task<std::optional<AcikHesap>> masaAcikHesabi(QString kod, qint64 masa);
// A line paid: its position, product id and quantity as they go.
struct OdenenKalem {
  int i = 0;
  Json urunId;
  Json adet;
};
// What paying answered: the amount paid (0 when unreadable), whether the
// table closed, and otherwise the bill left (read under "hesap").
struct KalemOdemesi {
  double odenen = 0;
  bool kapandi = false;
  std::optional<AcikHesap> hesap;
};
// Pays lines of the bill `hesap` with the kind `sekil`: "masa_kalem_ode"
// {"f", "hesap", "secilen" [{"i", "urunId", "adet"}], "sekil"}.
QCoro::Task<KalemOdemesi> masaKalemOde(QString kod, qint64 hesap, QList<OdenenKalem> secilen, QString sekil);
// The category of the product `urunId` among order entry's products (maps
// with "id" and "kategori"): the first with that id, "Diğer" when none has
// it or its category is empty.
QString urunKategorisi(const Json &urunler, const Json &urunId);

// ---------------------------------------------------------------- the payment box

// A line of an order as the payment box reads it: its quantity and name as
// texts, and its unit price and quantity as numbers (0 when unreadable).
struct OdemeKalemi {
  QString adet, ad;
  double fiyat = 0, adetSayisi = 0;
};
// An order as the payment box reads it: its id as sent and as a text,
// whether it is at a table ("durum" "masada") and whether it has one ("masa"
// set), its total (0 when it is no number, which `toplamOkundu` tells), its
// lines in their places (a treat is an index into them; an entry that is no
// map reads as an empty line), the lines as the loyalty field asks with them
// ({"urunId", "adet"} each), the kind it was paid with, whether it is paid
// ("odendi" set) and when (epoch ms, also from a whole number written as a
// decimal; nothing when it carries no time) and the customer's phone as
// written.
struct OdenecekSiparis {
  Json id;
  QString idMetni;
  bool masada = false;
  bool masali = false;
  double toplam = 0;
  bool toplamOkundu = false;
  QList<OdemeKalemi> kalemler;
  Json sadakatKalemleri = Json::array();
  QString odeme;
  bool odendi = false;
  std::optional<qint64> odendiAni;
  QString telefon;
};
OdenecekSiparis odenecekSiparis(const Json &siparis);
// Takes a payment through the offline queue: "siparis_odeme_al_ayrintili"
// {"f", "siparis", "masa_kapat", "odemeler", "ekler"}, with the queue's
// summary `ozet` and amount `tutar`. Gives the queue number when the call
// waits in the queue; a failure passes on.
QCoro::Task<std::optional<QString>> odemeAl(QString kod, Json siparisId, bool masaKapat, Json odemeler,
                                            Json ekler, QString ozet, Json tutar);
// Changes the kind of a paid order: "siparis_odeme_al" {"f", "siparis",
// "sekil", "masa_kapat" false}.
QCoro::Task<> odemeSekliDegistir(QString kod, Json siparisId, QString sekil);
// Undoes the payment of an order: "siparis_odeme_geri_al" {"f", "siparis"}.
QCoro::Task<> odemeGeriAl(QString kod, Json siparisId);

// ---------------------------------------------------------------- the approval card

// A line of an incoming order as the approval card edits it: its product id
// as sent (what approving sends back; `urunId()` reads it as a whole number),
// its name as written, its quantity as sent (a whole number once the card
// changed it) and as typed while that is no valid quantity, its price
// (nothing when no number), the assistant's phrase it came from (as sent,
// null when none; `ifadeMetni` as written) and the options ("secim", a map)
// and extras ("ekstra", a list) the customer chose, as sent.
struct OnayKalemi {
  Json urunIdDegeri;
  QString ad;
  Json adet;
  std::optional<QString> yazilanAdet;
  std::optional<double> fiyat;
  Json ifade;
  std::optional<QString> ifadeMetni;
  Json secim;
  Json ekstra;
  std::optional<qint64> urunId() const;
  // The quantity to show (as typed, else as sent) and as a number (0 when
  // none).
  QString adetMetni() const;
  double adetSayisi() const;
  // The chosen options and their texts as order entry reads them ("secim"
  // when a map; the extras that are texts).
  siparis_girisi::FormKalemi secimler() const;
};
// A new line of the product `u`, one of it; `ifade` the phrase it stands for
// when it was linked to one.
OnayKalemi onayKalemi(const siparis_girisi::GirisUrunu &u,
                      const std::optional<QString> &ifade = std::nullopt);

// An incoming order as the approval card shows it: its id as sent, the
// identity a holder keeps its card under (id, the assistant's flag and the
// number of lines), its kind (a platform's ready order "hazirKayit", a
// purchase "tur" "alim", else one with lines), its source and platform, the
// purchase's platform and description, its time as "dd.MM.yy HH:mm", the
// customer's name, phone and address as written and note (when given),
// how many times the customer ordered ("tanidik", when a number other than
// 0), whether the address came from the records, whether it is a pick-up and
// the assistant parsed it, the payment kind, the total (0 when unreadable),
// the message text (when given), the lines that are maps and the phrases
// the assistant could not match.
struct OnaySiparisi {
  enum class Tur { Hazir, Alim, Kalemli };
  Json id;
  QString kimlik;
  Tur tur = Tur::Kalemli;
  QString kaynak, platform, alimPlatformu, alimAciklama, zaman;
  QString musteriAdi, telefon, adres;
  std::optional<QString> not_;
  std::optional<QString> tanidik;
  bool kayitliAdres = false, gelal = false, yzCozdu = false;
  QString odeme;
  double toplam = 0;
  std::optional<QString> metin;
  QList<OnayKalemi> kalemler;
  QStringList eslesmeyen;
};
OnaySiparisi onaySiparisi(const Json &siparis);
// Approves the order: "siparis_onayla" {"f", "siparis", and for an order
// with lines "kalemler" [{"urunId", "adet", "ifade", and "secim" and "ekstra"
// when not empty}], "musteri" (the changed address {"adres"}, or null)}.
QCoro::Task<> siparisOnayla(QString kod, Json siparisId, std::optional<QList<OnayKalemi>> kalemler,
                            Json musteri);
// Rejects it with the reason `not_`: "siparis_reddet" {"f", "siparis", "not_"}.
QCoro::Task<> siparisReddet(QString kod, Json siparisId, QString not_);

// ---------------------------------------------------------------- saving an entered order

// Changes the lines of a saved order: "siparis_kalemleri_degistir" {"f",
// "siparis", "kalemler"}; the answer when it is a map, else an empty map.
QCoro::Task<Json> siparisKalemleriDegistir(QString kod, Json siparisId, Json kalemler);
// Reserves the saved order `siparis` (its "id") for `zaman`: "siparis_rezerve"
// {"f", "siparis", "zaman"}.
QCoro::Task<> siparisRezerve(QString kod, Json siparis, QString zaman);
// A table reservation as order entry builds it: "rezerve_masa".
QCoro::Task<> masaRezerveEt(Json istek);
// Enters an order directly, "siparis_gir"; the answer as it came.
QCoro::Task<Json> siparisGir(Json istek);
// The payment failure of a save's answer ("odemeHatasi") as order entry
// shows it: its text as written, empty when it has none to show (a map, a
// truth value); nothing when there is no failure.
std::optional<QString> girisOdemeHatasi(const Json &cevap);
// The receipt's record of an entered order that waits in the offline queue
// (`kuyrukta` the queue's entry): its queue number as id, its time, the
// source "elle", the table's name when it has one, the customer, payment,
// total and lines.
Json cevrimdisiSiparisKaydi(const Json &kuyrukta, const std::optional<QString> &masa, const Json &musteri,
                            const QString &odeme, double toplam, Json kalemler);

// ---------------------------------------------------------------- the phone line

// Whether the business's phone line is connected: a "twilio" connection of
// state "bagli" among its connections. A failure passes on.
QCoro::Task<bool> telefonHattiBagli(QString kod);
// One line of a call's transcript: who spoke ("musteri", "yonetici", else the
// assistant) and what.
struct AramaSozu {
  QString kim;
  QString metin;
};
// One call of the day: its id (nothing when no whole number), state, caller
// (nothing for a hidden number), start (epoch ms, 0 when unreadable) and its
// transcript.
struct Arama {
  std::optional<qint64> id;
  QString durum;
  std::optional<QString> arayan;
  qint64 baslangic = 0;
  QList<AramaSozu> dokum;
  bool bitti() const { return durum == QLatin1String("bitti"); }
};
// The calls of an answer: its maps in order.
QList<Arama> aramalarOku(const Json &cevap);
// The day's calls: "aramalarim" {"f"}.
QCoro::Task<QList<Arama>> aramalar(QString kod);
// Takes the call to the manager's own phone ("devral") or hands it back to the
// assistant ("yzyebirak"): the connection function "baglanti" {"firma",
// "arama"} with that query.
QCoro::Task<> aramayiDevral(QString kod, qint64 arama);
QCoro::Task<> aramayiYzyeBirak(QString kod, qint64 arama);

// ---------------------------------------------------------------- kitchen

// An instant of the kitchen's records as milliseconds: a number truncated,
// anything else 0.
qint64 mutfakAni(const Json &ms);
// One warning of an order ("uyarilar", its maps in order): its id as sent
// (what resolving it sends back), its instant, when it was resolved and how
// ("cozum", when given), when the register saw it, and its reasons as texts.
// The ingredients the warning reports missing ("icerik", its maps): the
// line's index and the ingredient's name; and the lines it reports missing
// whole ("kalemler", the whole numbers among them).
struct EksikIcerik {
  qint64 i = 0;
  QString ad;
};
struct MutfakUyarisi {
  Json id;
  qint64 zaman = 0;
  std::optional<qint64> cozuldu;
  std::optional<QString> cozum;
  std::optional<qint64> goruldu;
  QStringList nedenler;
  QList<EksikIcerik> icerik;
  QList<qint64> kalemler;
};
QList<MutfakUyarisi> mutfakUyarilari(const Json &siparis);
// One answer of the register to the kitchen ("cevaplar"): its text and instant.
struct MutfakCevabi {
  QString metin;
  qint64 zaman = 0;
};
QList<MutfakCevabi> mutfakCevaplari(const Json &siparis);
// A line of an order the missing-items report offers: its index "i", its
// name and its ingredients as texts.
struct EksikKalemi {
  qint64 i = 0;
  QString ad;
  QStringList icerikler;
};
// The lines of `siparis` whose index is in `sunulan`, in the order's order.
QList<EksikKalemi> eksikKalemleri(const Json &siparis, const QList<qint64> &sunulan);
// The ingredients a missing-items report sends ("icerik"): {"i", "ad"} of
// each chosen ingredient ("<line>: <ingredient> yok" in `eksikIcerik`) of the
// offered lines, in line and ingredient order.
Json eksikIcerikListesi(const Json &siparis, const QList<qint64> &sunulan, const QStringList &eksikIcerik);

// A line of a kitchen ticket: its index as sent (what the calls send back)
// and as a whole number (0 when unreadable), its name, quantity, choice and
// extras as texts, its quantity as sent (the ticket prints it) and whether it
// is done ("bitti" true). An entry that is no map reads as an empty line
// (`harita` false).
struct MutfakKalemi {
  Json iDegeri;
  qint64 i = 0;
  QString ad, adet, secim, ekstra;
  Json adetDegeri;
  bool bitti = false;
  bool harita = false;
};
// An order on the kitchen panel: the map as sent (`kayit`: the dialogs read
// it again through this file, and a card is drawn again when it changes), its
// id as sent, as a whole number (0 when unreadable) and as a text, its status
// ("durum" as a text), its table (as a text, when set), the number on its
// ticket (the bill number "adisyon", else the id) as sent and as a text, its
// time as sent and as a number, its target time, whether it is ready, when it
// was started (when it was), its source and the customer's note as sent and
// as texts, its lines, its warnings and the register's answers.
struct MutfakSiparisi {
  Json kayit;
  Json id;
  qint64 no = 0;
  QString idMetni;
  QString durum;
  std::optional<QString> masa;
  Json fisNo;
  QString fisNoMetni;
  Json zamanDegeri;
  std::optional<double> zaman, hedef;
  bool hazir = false;
  std::optional<qint64> basladi;
  Json kaynakDegeri;
  QString kaynak;
  Json notDegeri;
  std::optional<QString> not_;
  QList<MutfakKalemi> kalemler;
  QList<MutfakUyarisi> uyarilar;
  QList<MutfakCevabi> cevaplar;
  bool iptal() const { return durum == QLatin1String("iptal"); }
  bool gelal() const { return durum == QLatin1String("gelal"); }
};
MutfakSiparisi mutfakSiparisi(const Json &siparis);
// A row of the side list: a product's count and name as texts.
struct MutfakOzetSatiri {
  QString adet, ad;
};
// The kitchen panel: the answer as sent, the business's name, the stations
// (as texts), the orders (the maps of "siparisler", in its order), and the
// side list's rows of what is under way ("hazirlaniyor") and what waits
// ("ozet").
struct MutfakPaneli {
  Json kayit;
  QString firmaAdi;
  QStringList istasyonlar;
  QList<MutfakSiparisi> siparisler;
  QList<MutfakOzetSatiri> hazirlaniyor, ozet;
};
// Nothing when the answer is no map or its "siparisler" no list: such an
// answer cannot say which orders are open, and read as none it would make
// every order new again on the next panel.
std::optional<MutfakPaneli> mutfakPaneli(const Json &cevap);

// The device's kitchen features (`mutfakOzellikleri`; nothing: every feature
// has its default). A default-off feature is on only for an explicit true, any
// other is on unless explicitly false; no map gives every default.
bool mutfakOzelligiAcik(const std::optional<Json> &ozellikler, const QString &k);
// The device's fixed station: "istasyon" when it is a text.
std::optional<QString> mutfakIstasyonu(const std::optional<Json> &ozellikler);
// Whether the device shows the shortcut to the page `sayfa` ("ks_<sayfa>"
// true; none without features).
bool mutfakKisayoluAcik(const std::optional<Json> &ozellikler, const QString &sayfa);

// A kitchen action: the procedure and its own arguments.
struct MutfakIslemi {
  QString ad;
  Json ekler = Json::object();
};
// Reading the panel, "mutfak_paneli".
MutfakIslemi mutfakPaneliOku();
// A line done or not: "mutfak_paneli_kalem" {"siparis", "i", "bitti"}.
MutfakIslemi mutfakKalemi(Json siparis, Json i, bool bitti);
// The order ready or not: "mutfak_paneli_hazir" {"siparis", "hazir"}.
MutfakIslemi mutfakHazir(Json siparis, bool hazir);
// The order started or not: "mutfak_paneli_basla" {"siparis", "basla"}.
MutfakIslemi mutfakBasla(Json siparis, bool basla);
// The order off the panel: "mutfak_paneli_kaldir" {"siparis"}.
MutfakIslemi mutfakKaldir(Json siparis);
// A warning taken back: "mutfak_uyari_coz" {"siparis", "uyari"}; a line
// missing no more: the same with {"siparis", "i"}.
MutfakIslemi mutfakUyariCoz(Json siparis, Json uyari);
MutfakIslemi mutfakKalemVar(Json siparis, Json i);
// A missing-items report: "mutfak_uyari_ekle" {"siparis", "kalemler",
// "nedenler", "icerik"}.
MutfakIslemi mutfakUyariEkle(Json siparis, Json kalemler, Json nedenler, Json icerik);
// Sends the action for the station `ist` (null for all): {"f", "ist", then
// its own arguments}. Every kitchen call answers the panel: nothing when it
// cannot be read (`mutfakPaneli`). A failure passes on.
QCoro::Task<std::optional<MutfakPaneli>> mutfakCagir(QString kod, std::optional<QString> ist,
                                                     MutfakIslemi islem);

// ---------------------------------------------------------------- the board and the order window

// A line of an order as the window lists it: its quantity and name as texts
// and its amount (quantity times price; nothing when the price is no number).
struct PencereKalemi {
  QString adet, ad;
  std::optional<double> tutar;
};
// A kitchen warning as the window shows it: its reasons as texts, whether it
// is resolved ("cozuldu" set) and when, how ("cozum", when given) and whether
// it names lines ("kalemler" not empty).
struct PencereUyarisi {
  QStringList nedenler;
  bool cozuldu = false;
  std::optional<qint64> cozulduAni;
  std::optional<QString> cozum;
  bool kalemli = false;
};
// What the stock holds of a missing item: its name, quantity and unit as texts.
struct StoktakiKalem {
  QString ad, miktar, birim;
};
// The register's answer to the kitchen: its text and instant.
struct PencereCevabi {
  QString metin;
  std::optional<qint64> zaman;
};
// The customer as the window shows it: the name as a text, and the phone,
// address and note when given; `var` when it has a name, an address or a note.
struct PencereMusterisi {
  bool var = false;
  QString ad;
  std::optional<QString> telefon, adres, not_;
};
// An order of the board's list as its row and the order window read it: the map as
// sent (`kayit`: the payment boxes, the ready key, the receipt and the editor
// take it), its id (strictly, as a whole number or 0, as a text and as the
// boxes' key), status, instant, table (its id, strictly, and whether it has
// one; its name when given), payment (whether paid, the paid mark as a key,
// the kind, the table bill it was paid with), source and platform (when
// given), the finished-order rule and the ways it finished, its lines,
// delivery fee, discount with what it is made of ("kupon X", "hediye", "N
// puan"), total, customer, kitchen warnings, stock and answers, the package's
// state and pool entry, the ready marks, the refusal note and the reserved
// departure. A field of the wrong type reads as missing.
struct PanoSiparisi {
  Json kayit;
  Json idDegeri;
  std::optional<qint64> id;
  qint64 no = 0;
  QString idYazisi, idMetni;
  QString durum;
  std::optional<qint64> zaman;
  bool masaIdVar = false;
  std::optional<qint64> masaId;
  std::optional<QString> masa;
  bool masasiz = false;
  bool odendi = false;
  QString odendiMetni;
  QString odeme;
  std::optional<QString> odemeHesap;
  QString kaynak;
  std::optional<QString> platform;
  bool bitti = false;
  bool teslimAlindi = false;
  QString paketDurum;
  std::optional<QString> havuzId;
  bool hazir = false;
  bool paketHazir = false;
  QList<PencereKalemi> kalemler;
  double teslimUcreti = 0, indirim = 0, toplam = 0;
  QString indirimParcalari;
  PencereMusterisi musteri;
  QList<PencereUyarisi> uyarilar;
  bool mutfakStoklu = false;
  QList<StoktakiKalem> mutfakStok;
  QList<PencereCevabi> mutfakCevaplari;
  std::optional<QString> redNotu;
  bool rezerveli = false;
  std::optional<qint64> rezerveZamani;
  // What the board's row adds: the instant and the reserved departure as the
  // board's clock reads them (`json::msMi`), the source label, the summary,
  // the status line and the customer's history (`siparisler::kaynak`, `ozet`,
  // `durumEtiketi`, `musteriGecmisi`), whether it is a pick-up ("gelal"),
  // who edited it and the customer's name (when given), and whether and when
  // the kitchen started it.
  std::optional<qint64> zamanAni, rezerveAni;
  QString kaynakEtiketi, ozet, durumEtiketi, musteriGecmisi;
  bool gelal = false;
  std::optional<QString> duzenleyen, musteriAdi;
  bool mutfakBasladi = false;
  std::optional<qint64> mutfakBasladiAni;
  bool bekliyor() const { return durum == QLatin1String("bekliyor"); }
  bool platformSiparisi() const { return kaynak == QLatin1String("platform") && platform.has_value(); }
};
PanoSiparisi panoSiparisi(const Json &siparis);
// The board's orders (a list; anything else reads as none): its maps in order.
QList<PanoSiparisi> panoSiparisleri(const Json &siparisler);
// A table of the board as the window offers it: its id (only a whole number:
// a table without one cannot be chosen), name, area (as texts) and open bill
// (nothing when no number).
struct PencereMasasi {
  std::optional<qint64> id;
  QString ad, alan;
  std::optional<double> toplam;
};
QList<PencereMasasi> pencereMasalari(const Json &masalar);

// What a supplier did with the order of missing items: its name, whether it
// went through the platform, and for a WhatsApp one the phone and the text to
// send (when given).
struct TedarikSiparisi {
  QString cariAd;
  bool platform = false;
  bool whatsapp = false;
  QString telefon;
  std::optional<QString> metin;
};
// The entries of "mutfak_eksik_siparis_ver"'s answer; nothing when it is no
// list.
std::optional<QList<TedarikSiparisi>> tedarikSiparisleri(const Json &cevap);
// Orders the missing items from the suppliers: "mutfak_eksik_siparis_ver"
// {"f", "siparis"}. A failure passes on.
QCoro::Task<std::optional<QList<TedarikSiparisi>>> eksikSiparisVer(QString kod, Json siparisId);

// An action of the order window on one order: the call and its own arguments.
struct PencereIslemi {
  std::function<QCoro::Task<Json>(Json)> cagri;
  Json ekler = Json::object();
};
// The missing lines off the ticket, "mutfak_eksik_cikar"; the missing product
// off sale, "mutfak_eksik_satistan_cikar"; an answer to the kitchen,
// "mutfak_cevap" {"metin"}; a table for an order without one,
// "siparis_masa_ata" {"masa"}; another table, "siparis_masa_degistir"
// {"masa"}; the order cancelled with its reason (null when none),
// "siparis_iptal" {"notu"}; handed over, and ready or not {"hazir"}, through
// the shared order calls.
PencereIslemi eksikFistenCikar();
PencereIslemi eksikSatistanCikar();
PencereIslemi mutfagaCevap(QString metin);
PencereIslemi masaAta(qint64 masa);
PencereIslemi masaDegistir(qint64 masa);
PencereIslemi siparisIptal(QString notu);
PencereIslemi teslimEt();
PencereIslemi hazirYap(bool hazir);
// Sends the action for the order `siparis`: {"f", "siparis", then its own
// arguments}. A failure passes on.
QCoro::Task<> pencereIslemi(QString kod, qint64 siparis, PencereIslemi islem);

}  // namespace siparis_arka

// The texts of an order record that every order screen shows alike: the
// finished-order rule, the source and status names, the contents line and
// the date with time. A screen whose labels differ on purpose keeps its own
// table next to its code (the kitchen's sources, the approval card's food
// platforms).
// The register's cart on this device: the lines and the extra charge of the
// register's order entry form, kept in the preferences under "kasa-sepeti:"
// and the business code, so that a restart or a rebuilt register finds them
// again. One cart per business. The form reads it after its first frame (a
// line added before wins over it) and, once read, reports a changed cart
// (`sepetMetni`) after the frame to the register and the store; a redraw that
// changes nothing writes nothing.
namespace siparis_girisi {

// The products of a business for entry ("firma_urunleri"; with `kasa` also
// the register's pictures and sales counts from "kasa_urunleri"). Malformed
// data fails the whole load.
QCoro::Task<QList<GirisUrunu>> girisUrunleri(QString kod, bool kasa = false);
// The pure reading of the two answers (tests, and the loader itself).
QList<GirisUrunu> urunleriOku(const Json &firmaUrunleri, const Json *kasaUrunleri);

// The lines of a saved order as editable lines (keys -1, -2, ...); throws
// std::runtime_error on malformed lines.
QList<FormKalemi> duzenlenecekKalemler(const Json &siparis, const QList<GirisUrunu> &urunler);

// Tables in areas: a table is taken when its bill ("toplam") is a number;
// the areas ("alan", "Salon" when none) in the order of their first table,
// each with the range of its tables' names.
struct MasaGrubu {
  QString alan;
  QString aralik;
  QList<Json> l;
};
bool masaDolu(const Json &masa);
QList<MasaGrubu> masaGruplari(const QList<Json> &masalar);

struct KasaSepeti {
  QList<FormKalemi> kalemler;  // keys -1, -2, ... in stored order
  double ekUcret = 0;
};

// The preference key of a business's cart.
QString sepetAnahtari(const QString &kod);
// The stored cart. Never fails: a missing, unreadable or malformed value
// (one bad line is enough) gives the empty cart.
QCoro::Task<KasaSepeti> kasaSepeti(QString kod);
// Writes the cart; no lines and no extra charge remove the key. A failed
// write is not reported: the next change writes again.
QCoro::Task<> kasaSepetiYaz(QString kod, QList<FormKalemi> kalemler, double ekUcret);

}  // namespace siparis_girisi

namespace siparis_metinleri {

// The one rule of a finished order for the whole program: cancelled or
// rejected; a table order paid; a take-away handed over; a package
// delivered or cancelled.
bool bitti(const Json &siparis);

// The name of a `kaynak` in the source table, or the key itself.
QString kaynakAdi(const QString &kaynak);

// The name of a `durum` ("bekliyor" -> "onay bekliyor", ...), or the key.
QString durumAdi(const QString &durum);
// The status line of an order: its package state when it has one, else the
// name of its `durum`.
QString durumEtiketi(const Json &siparis);

// "N× name" of each line joined by ", "; a purchase order as its platform
// ("Alım" when missing), ": " and its note.
QString icerik(const Json &siparis);

// Epoch milliseconds (0 when missing) as the computer's local
// "dd.MM.yy HH:mm".
QString tarihSaat(const Json &ms);

}  // namespace siparis_metinleri

namespace siparisler {

// The board's readers of an order record of the day's list.
// The order's id as an integer (a real is truncated); throws
// std::invalid_argument for any other value.
qint64 id(const Json &siparis);
// A number, or 0 for nothing; throws std::invalid_argument for any other value.
double ms(const Json &deger);
// The source label of an order (waiter, reservation, QR, register, ...).
QString kaynak(const Json &siparis);
QString ozet(const Json &siparis);
bool masasiz(const Json &siparis);
bool platformMu(const Json &siparis);
Json mutfakUyarilari(const Json &siparis);
// The reasons of the open kitchen warnings, in order.
QStringList mutfakUyarisi(const Json &siparis);
Json mutfakCozulen(const Json &siparis);
// " · tanıdık müşteri (N. sipariş)", " · yeni müşteri" or nothing.
QString musteriGecmisi(const Json &siparis);
// Whether an order passes the type filter ("masa", "dis", "gelal", "rezerve").
bool turUyar(const Json &siparis, const QString &tur);

// Which orders the list shows, as positions in the board's list.
struct Ayrim {
  QList<int> acik;
  QList<int> biten;
};
Ayrim ayir(const Json &siparisler, std::optional<qint64> masa, const QString &tur);
// The reservations due within the hour (past ones included), as positions.
QList<int> yakinRezervasyonlar(const Json &rezervasyonlar, qint64 simdiMs, std::optional<qint64> masa);

// The arguments of a business's procedure: {"f": kod}.
Json istek(const QString &kod);

// Whether the order waits for approval ("durum" "bekliyor"); whether it was
// entered at the register ("kaynak" "elle"), which prints its own receipt.
bool onayBekliyor(const Json &siparis);
bool kasadanGirildi(const Json &siparis);
// The id of a saved order when it is a number (truncated; 0 beyond the range).
std::optional<qint64> kaydedilenNo(const Json &siparis);
// Whether two records of one order differ at most in their total and lines:
// two maps with the same members in the same order, the rest equal.
bool yalnizTutarDegisti(const Json &eski, const Json &yeni);
// The board's tables from "masalarim": {"id", "ad", "alan" as they came (null
// when missing) and the bill's "toplam" when set} of each map in "masalar";
// nothing when the answer is no map. A failure passes on.
QCoro::Task<std::optional<Json>> panoMasalari(QString kod);
// The products as the order window hands them to a table's bill: {"id",
// "ad", "kategori", "fiyat" (null when none)} each.
Json pencereUrunleri(const QList<siparis_girisi::GirisUrunu> &urunler);

// What the assistant made of a spoken order: the lines it matched (those
// with a numeric "urunId" that can be read, keys -1, -2, ... by position),
// the words it could not match, and its failure text ("hata") when it has
// one.
struct SesliSiparis {
  QList<siparis_girisi::FormKalemi> kalemler;
  QStringList eslesmeyen;
  std::optional<QString> hata;
};
SesliSiparis sesliSiparis(const Json &cevap);

}  // namespace siparisler

namespace siparisler::detail {
// The assistant's parse of a stored order: "yz-asistan" {"firma",
// "siparisCoz"}; nothing when it went through, else the text to show (the
// answer's "hata", or the failure's text). Never throws.
QCoro::Task<std::optional<QString>> yzCoz(QString firmaKod, Json siparisId);
}  // namespace siparisler::detail
