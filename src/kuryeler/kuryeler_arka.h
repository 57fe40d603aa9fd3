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
// places the delivery day on the summary page. The couriers' pieces other
// homes also place stay in ortak/teslim (the weekly shift panel, the
// employment panel, the business number); the couriers and their streams
// are shared records of src/veri.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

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

}  // namespace kuryeler_arka
