// The couriers' home: the couriers' page with its cards and settings, one
// courier's page, the join requests and the delivery day. This is the
// home's backend file, the one of its files that names the procedures it
// calls and the fields of their answers: a call takes plain values and
// builds its arguments here, a reader turns an answer into records with the
// tolerant readers of platform/json (a missing or odd field is an empty
// value). A failed call throws; the widgets word it (paketler::hataMetni).
//
// The home's files:
//   kuryeler_arka          this file
//   kuryeler_sayfasi       the couriers' page: the courier summary and live
//                          list, or a courier firm's own panel; the page of
//                          the chosen courier
//   kurye_karti            one courier of the list
//   katilim_talepleri      the join requests and their answers, the block
//                          dialog and the applicant's profile
//   kurye_detay            one courier's own page; its open cash payments
//                          and firm requests (kurye_detay_paneller), its
//                          figures and small rules (kurye_detay_ozet)
//   konum_gecmisi          where a courier was during one day
//   mesai_programi_duzenleyici  a courier's work program, edited and sent
//   teslim_kurye           a courier's profile from the courier app
//   teslim_kurye_ayarlari  the page's courier and package settings pane
//   teslim_kurye_firmasi   a courier firm's view of all its couriers
//   teslim_gorev           the task section of a courier firm's courier
//   gorev_kurallari        the courier firm's task and shift rules
//   teslim_kurye_ozeti     the page's "Kurye ve harita" block
//   kurye_ozeti            the delivery day on the summary page
// Outside the home the shell (src/sayfalar) opens the couriers' page and
// places the delivery day on the summary page. The couriers' pieces that
// other homes or areas also use stay in ortak/teslim (the weekly shift
// panel, the employment panel, the business number); the couriers and their
// streams are shared records of src/veri.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/json.h"
#include "veri/paketler_islem.h"

namespace kuryeler_arka {

// ------------------------------------------------------------ the location history
// The positions a courier's phone recorded while on shift
// ("kurye_konum_gecmisi"), read for the location history screen
// (`konum_gecmisi`), which never reads an answer.
namespace konum {

// One recorded position, in the order of the answer.
struct Nokta {
  double lat = 0;
  double lng = 0;
  bool sahte = false;  // the phone reported it as fake
  qint64 z = 0;        // epoch ms
};

// The rows of an answer: maps with numeric "lat" and "lng" (others skipped);
// throws std::runtime_error ("Konum kaydının zamanı okunamadı.") when such a
// row's "z" is not a number. An empty answer gives no points; any other that
// is no list throws ("Konum geçmişi okunamadı.").
QList<Nokta> noktalar(const Json &cevap);

// The points of courier `tel` of the owner (`sahipTuru` "firma" with a
// business code, ...) between the two instants (epoch ms). Failures, and an
// answer that cannot be read, reach the caller.
QCoro::Task<QList<Nokta>> oku(QString sahipTuru, QString sahipKod, QString tel, qint64 basMs, qint64 bitMs);

}  // namespace konum

// ------------------------------------------------------------ the day's orders
// The day's orders and tables as the backend counts them ("siparis_ozeti"),
// read for the delivery day of the summary page: the figures as texts as
// they are shown, and the numbers the page compares or writes as money.
namespace siparis_ozeti {

// One source of today's orders: its count as text and its name ("site").
struct Kaynak {
  QString adet;
  QString ad;
};

// The figures; a text is "" where the answer lacks it or holds no text or
// number, a number 0.
struct Ozet {
  // today's orders ("siparis")
  QString siparis;   // "toplam"
  QString bekleyen;  // "bekleyen"
  double bekleyenSayi = 0;
  QList<Kaynak> kaynaklar;  // "kaynaklar"
  double ciro = 0;          // "ciro"
  // the tables ("masa")
  QString doluMasa;  // "dolu"
  double doluSayi = 0;
  QString toplamMasa;   // "toplam"
  QString kapananMasa;  // "kapanan"
  double acikTutar = 0;
  double masaCirosu = 0;
  // the estimate ("tahmin")
  QString teslimDk;
  QString hazirlikDk;
  QString mutfakta;  // "mutfak"
};

// The sources of a "kaynaklar" map, in its order; none for anything else.
QList<Kaynak> kaynaklar(const Json &harita);
// The figures of an answer; nothing for an answer that is no map.
std::optional<Ozet> ozet(const Json &cevap);

// "siparis_ozeti" {"f"}: the figures of `f` today. Failures reach the caller.
QCoro::Task<std::optional<Ozet>> oku(QString f);

}  // namespace siparis_ozeti

// ------------------------------------------------------------ tracking and proof
// A business's customer tracking and delivery proof settings
// ("takip_ve_kanit_ayarlari", "takip_ve_kanit_ayarla", each with "f" = the
// business code): whether a tracking link goes to the customer and what a
// courier must take at the door. The courier settings card
// (`teslim_kurye_ayarlari`) reads and writes them as records.
namespace takip_ve_kanit {

struct Ayarlar {
  bool takip = false;                         // the live tracking link
  QString kanitTuru = QStringLiteral("yok");  // "yok", "fotograf", "fotografVeyaImza"
  bool kapidaOdemede = false;                 // proof only for payment at the door
};
// A map read so; anything else, and a proof without its kind, reads as no
// proof.
Ayarlar ayarlar(const Json &kayit);
// The settings of `kod`; an empty answer reads as none set, one that is no
// map fails with "Takip ve kanıt ayarları okunamadı.".
QCoro::Task<Ayarlar> oku(QString kod);
// Switches the tracking link; the settings the backend answers with, when it
// answers a map.
QCoro::Task<std::optional<Ayarlar>> takipYaz(QString kod, bool acik);
// Stores the proof; answers as `takipYaz`.
QCoro::Task<std::optional<Ayarlar>> kanitYaz(QString kod, QString tur, bool kapidaOdemede);

}  // namespace takip_ve_kanit

// ------------------------------------------------------------ a firm's requests
// The requests a courier firm sends about one of its couriers to the
// business he works at (more shift time, overtime, temporary work, a weekly
// programme: `Mesai::firmaIstekleri`), as records: the courier page's
// request panel (`kurye_detay_paneller`) lists them and never reads an
// answer.
namespace araci_istekleri {

// Texts are as received (a number as its digits), empty when missing; the
// request's own values are read from its "veri" map (none when it is no map).
struct Istek {
  QString tur;        // "mesaiArtir", "mesaiDisi", "geciciCalisma", "mesaiProgrami"
  QString durum;      // "bekliyor", "yapildi", ...
  QString yanitNotu;  // the business's note on its answer
  std::optional<qint64> zaman;
  QString dakika;                      // more shift time
  std::optional<qint64> basMs, bitMs;  // overtime
  QString bas, bit, baslangic, bitis;  // temporary work: days and hours
};
Istek istek(const Json &kayit);

// The requests sent about courier `tel` by firm `kod`. Failures reach the
// caller.
QCoro::Task<QList<Istek>> oku(QString kod, QString tel);

}  // namespace araci_istekleri

// ------------------------------------------------------------ a courier's profile
// A courier's profile as the courier entered it in the courier app, read for
// the profile card (`teslim_kurye`): the digest-cached summary
// "kurye_profili" (`Ozetli`), the kept copy of it, and its images
// ("kurye_gorseli"). The card shows these records and never reads an answer.
namespace kurye_profili {

// Texts are as received (a number as its digits), empty when missing.
struct AcilDurum {
  QString ad, yakinlik, tel;
};
// One document of the profile (kinds "ehliyet", "src", "ikametgah", in
// that order).
struct Belge {
  QString tur;
  bool var = false;             // present: in "belgeler", with an image, or for the
                                // licence a class or an expiry under "arac"
  QString sinif;                // the licence class, for "ehliyet"
  std::optional<double> bitis;  // the expiry in epoch ms; nothing when it is no number
  bool gorselVar = false;       // "gorseller" names the kind
};
struct Kayit {
  QString adSoyad, kisiNo, telefon, adres, iban;
  bool basvuru = false;                // an applicant: no address, IBAN or contact shown
  std::optional<AcilDurum> acilDurum;  // nothing when "acilDurum" is no map
  bool aracVar = false;                // "arac" is a map
  QString aracTuru, plaka;
  QList<Belge> belgeler;
  bool fotoVar = false;  // "gorseller" names "foto"
};

// The record of a profile map (anything else reads as an empty one).
Kayit kayit(const Json &profil);
AcilDurum acilDurum(const Json &acil);

// The fresh profile of courier `tel`: nothing when the courier has none.
// Failures, and an answer that cannot be read, reach the caller.
QCoro::Task<std::optional<Kayit>> oku(QString tel);
// The copy kept on this computer; nothing when there is none.
QCoro::Task<std::optional<Kayit>> onbellek(QString tel);
// The base64 text of image `tur` ("foto", a document kind); nothing when the
// answer is no text. Failures reach the caller.
QCoro::Task<std::optional<QString>> gorsel(QString tel, QString tur);

}  // namespace kurye_profili

// ------------------------------------------------------------ the earnings
// A courier's estimated earnings as the courier's page sums them up: the
// earnings summary of the day, week, month and pay period ("hakedisOzeti" of
// `Mesai`), the parts of the earnings rule the summary shows, and the
// lateness figure of the score. The page's summary (`kurye_detay_ozet`)
// reads these records and never an answer.
namespace kurye_hakedisi {

// The pay period of a monthly rule.
struct Donem {
  std::optional<qint64> baslangic;  // epoch ms, when a readable instant
  std::optional<QString> paket;     // the package count's digits, when a whole number
  qint64 mesaiMs = 0;
  double kazanc = 0;
};
struct Ozet {
  std::optional<double> bugun, hafta, ay;  // the estimated earnings, when numbers
  std::optional<Donem> donem;              // when "donem" is a map
};
// The record of a summary map (anything else reads as an empty one).
Ozet ozet(const Json &cevap);
// The summary of courier `tel` of kind `tur` at business `kod`; nothing when
// the answer is no map. Failures reach the caller.
QCoro::Task<std::optional<Ozet>> ozetOku(QString kod, QString tel, QString tur);

// What the summary shows of the earnings rule.
struct Duzen {
  bool aylik = false;     // a monthly cycle plus per package
  QString sifirlamaGunu;  // the day of the month the cycle restarts on, as text ("1" when missing)
  std::optional<double> maas;
};
Duzen duzen(const Json &kural);

// The lateness figure of the score ({"adet", "dk"}): how often, as a number
// and as its text, and the minutes as text; nothing when it is no map.
struct Gecikme {
  std::optional<double> adet;
  QString adetYazi, dk;
};
std::optional<Gecikme> gecikme(const Json &deger);

}  // namespace kurye_hakedisi

// ------------------------------------------------------------ one courier's page
// The reads and calls of one courier's page (`kurye_detay`) that no
// other screen makes: the earnings arrangement that applies to the courier,
// his line of the business's score list, the former courier's record, his
// shift status at a courier firm, the plans a placing firm takes as
// requests, whether he has a programme, the refusal that asks for an end
// time, and the earnings record a dismissal keeps. The page reads these
// records and never an answer.
namespace kurye_detay_kayitlari {

// The earnings arrangement of a courier: the self-employed one when his
// employment ("istihdamOku") is of kind "esnaf" and the business has such an
// arrangement (a map), else the general one. Without the employment record
// the general one applies; a failure of that passes on.
QCoro::Task<std::optional<Json>> hakedisDuzeni(QString kod, QString tel);

// A courier's line of the score list: his score when it is a number and the
// lateness of shift starts, packages and returns to base.
struct PuanSatiri {
  std::optional<double> puan;
  std::optional<kurye_hakedisi::Gecikme> mesaiGec, paketGec, donusGec;
};
// The first line of the list whose phone ("tel") is `tel`; nothing without.
std::optional<PuanSatiri> puanSatiri(const QList<Json> &liste, const QString &tel);

// A former courier as his page shows him: his name and when he was taken off
// (epoch ms, nothing when no number).
struct EskiKurye {
  QString adSoyad;
  std::optional<qint64> cikis;
};
// The first former courier of the list with this phone and kind ("tel",
// "tur"); nothing without.
std::optional<EskiKurye> eskiKurye(const QList<Json> &liste, const QString &tel, const QString &tur);

// The courier's shift status ("mesaiDurumu" of `kurye_gorev_okuma`): whether
// he is a courier firm's own ("kuryeFirmasi" exactly true) and, when so and
// his task is at a firm ("gorev" a map of "tur" "firma"), that firm's code.
struct MesaiDurumu {
  bool kuryeFirmasi = false;
  std::optional<QString> firmaKodu;
};
// Nothing for a status that is no map.
std::optional<MesaiDurumu> mesaiDurumu(const Json &durum);
// The status read so: "kurye_gorev_okuma::mesaiDurumu". A failure passes on.
QCoro::Task<std::optional<MesaiDurumu>> mesaiDurumuOku(QString kod, QString tel);

// The firm where the courier is placed takes a plan as a request:
// "araci_mesai_istegi" {"f", "t", "h" (the firm), "tur", "veri"}.
QCoro::Task<> araciMesaiIstegi(QString kod, QString tel, QString firma, QString tur, Json veri);

// Whether the backend says the courier has no programme to start from:
// "kurye_programi_var_mi" {"f", "t"} answering exactly false. A failure, or
// any other answer, is not "no programme" (the start's own answer decides).
QCoro::Task<bool> programYok(QString kod, QString tel);

// The default end (epoch ms) in the details of a refusal that asks for an
// end time: its "varsayilanBitis" when the text is a map holding a number, 0
// otherwise.
qint64 varsayilanBitis(const QString &ayrinti);

// The earnings record a dismissal keeps of the range [bas, bit]: the range,
// the answer's figures ("mesaiMs", "paket", "teslim", "tutar", "kazanc", as
// they came) and the temporary programme (null without); nothing when the
// answer is no map or empty.
std::optional<Json> cikisHakedisi(const Json &cevap, qint64 bas, qint64 bit,
                                  const std::optional<Json> &gecici);

}  // namespace kurye_detay_kayitlari

// ------------------------------------------------------------ open payments
// The cash a business still has to collect from its couriers for delivered
// packages (`KuryeIslemleri::tahsilatKalemleri`), as records: the courier
// page's list of open payments (`kurye_detay_paneller`) shows them and never
// reads an item.
namespace tahsilat_kalemleri {

// Texts are as received (a number as its digits), empty when missing.
struct Kalem {
  QString anahtar;   // the item's key, which a decision names
  QString kuryeTel;  // the courier who carried it
  QString durum;     // the stored decision ("alinmadi"), when a text
  QString adisyonNo, odemeTuru, adres;
  double tutar = 0;                    // 0 when it is no number
  std::optional<qint64> teslimZamani;  // epoch ms
};
Kalem kalem(const Json &kayit);
QList<Kalem> kalemler(const QList<Json> &kayitlar);

// The open items of business `kod`, newest delivery first, as records; the
// stream's failures reach the listener.
[[nodiscard]] std::unique_ptr<PaketAkisi<QList<Kalem>>> dinle(QString kod);

}  // namespace tahsilat_kalemleri

}  // namespace kuryeler_arka
