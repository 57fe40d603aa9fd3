// The courier firm's listing tabs of the pools page, as records: the
// applications its couriers made to businesses' package listings
// ("firma_ilan_basvurularim"), the density of open listings around its
// headquarters with its couriers ("kurye_firmasi_yogunluk") and the sending
// of one courier towards a cell or a district ("kurye_firmasi_yonlendir").
// Each call sends "k" = the firm's code. An answer of the wrong shape fails
// with its own text, so the tab keeps what it shows; other failures reach
// the caller as they come.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace kurye_firmasi_ilanlari {

// One application. Texts as received (a number as its digits), empty when
// missing.
struct Basvuru {
  double zaman = 0;  // epoch ms, 0 when unreadable
  QString firmaAdi;
  double ucret = 0;  // 0 when unreadable
  QString kurye, tel;
  QString durum;      // "bekliyor", "secildi", "reddedildi", ...
  QString ilanDurum;  // the listing's: "kapandi", "iptal", ...
  bool odendi = false;  // "odeme" is "alindi"
};
Basvuru basvuru(const Json &kayit);
// The map items of the answer, in order; anything else is skipped.
QList<Basvuru> basvurular(const Json &cevap);
// The applications of firm `kod`; an answer that is neither a list nor empty
// fails with "Başvurular okunamadı.".
QCoro::Task<QList<Basvuru>> basvurulariOku(QString kod);

// A cell of about 2 km. Counts as texts as the backend wrote them, "0" when
// missing or unreadable, and as numbers for the comparisons.
struct Hucre {
  double lat = 0, lng = 0;
  QString acik, ozel, gun;  // open listings, private ones, listings of the last 24 h
  double acikSayi = 0, ozelSayi = 0;
};
Hucre hucre(const Json &kayit);
struct YogunlukKuryesi {
  QString tel, ad;
  bool ilanGorevi = false;
  std::optional<double> lat, lng;   // both there, or the courier has no position
  std::optional<QString> sonBolge;  // the district of the last sending
};
YogunlukKuryesi yogunlukKuryesi(const Json &kayit);
struct Merkez {
  double lat = 0, lng = 0;
};
struct Yogunluk {
  bool merkezYok = false;  // the firm has set no headquarters
  QString toplamAcik;      // as `Hucre::acik`
  std::optional<Merkez> merkez;
  QList<Hucre> hucreler;             // the map items, in order
  QList<YogunlukKuryesi> kuryeler;  // the map items, in order
};
// A map read so; anything else gives an empty record.
Yogunluk yogunluk(const Json &kayit);
// The density around firm `kod`; an empty answer is an empty record, and one
// that is no map fails with "Yoğunluk haritası okunamadı.".
QCoro::Task<Yogunluk> yogunlukOku(QString kod);
// Sends courier `tel` towards the position (`lat`, `lng` null without one) or
// the district `bolge`; answers the backend's sentence ("" without one).
QCoro::Task<QString> yonlendir(QString kod, QString tel, std::optional<double> lat, std::optional<double> lng,
                               QString bolge);

}  // namespace kurye_firmasi_ilanlari
