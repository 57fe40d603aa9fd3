// The courier firm's listing tabs of the pools page, as records: the
// applications its couriers made to businesses' package listings
// ("firma_ilan_basvurularim"), the density of open listings around its
// headquarters with its couriers ("kurye_firmasi_yogunluk") and the sending
// of one courier towards a cell or a district ("kurye_firmasi_yonlendir"),
// the listing settings with the couriers' POS devices and cash and their
// writes, and the referral bonus ("referans_durumum").
// Each call sends "k" = the firm's code. An answer of the wrong shape fails
// with its own text, so the tab keeps what it shows; other failures reach
// the caller as they come, but for the referral, whose read never fails.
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
  QString durum;        // "bekliyor", "secildi", "reddedildi", ...
  QString ilanDurum;    // the listing's: "kapandi", "iptal", ...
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
  QList<Hucre> hucreler;            // the map items, in order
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

// The listing settings of the firm ("kurye_firmasi_ilan_ayarlarim"). Texts
// as received (a number as its digits), empty when missing; amounts as
// numbers, 0 when missing or unreadable.
struct KuryeNakdi {
  Json eldeNakit;                        // the cash in hand as a number, null when unreadable
  double elde = 0;                       // the same for the money text
  std::optional<double> hakedisTahmini;  // the week's earnings estimate, none when null
  double sinir = 0;
  bool kapali = false;  // listings paid at the door are closed to the courier
};
struct IlanKuryesi {
  QString tel, ad, posNo;
  bool ilanGorevi = false;
  KuryeNakdi nakit;
};
struct NakitHareketi {
  double zaman = 0;
  QString tel;
  bool kapida = false;  // taken at a door ("nakit"); else handed over
  double tutar = 0;
  QString notu;
};
struct IlanAyarlari {
  QString posNo, iban, altUcret, nakitPayi, nakitTavan;
  bool nakitSiniri = false;
  QList<IlanKuryesi> kuryeler;                     // the map items, in order
  std::optional<QList<NakitHareketi>> hareketler;  // when the answer holds a list of them
};
IlanAyarlari ilanAyarlari(const Json &kayit);
// The settings of firm `kod`; an empty answer is an empty record, one that
// is no map fails with "İlan ayarları okunamadı.".
QCoro::Task<IlanAyarlari> ilanAyarlariOku(QString kod);

// The referral bonus of the firm ("referans_durumum").
struct ReferansFirmasi {
  QString ad, kod, baslangic, bitis;  // the dates as "2025-01"
  bool aktif = false;
};
struct Bonus {
  QString ay, ad, firma;
  double bedel = 0, tutar = 0;
  bool odendi = false;          // "durum" is "odendi"
  std::optional<double> odeme;  // when it was paid, none when null
};
struct Referans {
  QString referansNo, oran, uyari;
  std::optional<QString> bonusModu;  // "ibana", "kapali"; none unless a text
  bool secimYok = false;             // no mode chosen yet (null)
  double bekleyen = 0, odenen = 0;
  QList<ReferansFirmasi> firmalar;  // the map items, in order
  QList<Bonus> bonuslar;            // the map items, in order
};
Referans referans(const Json &kayit);
// The referral of firm `kod`; none for a failure or an answer that is no
// map (the tab then shows no referral section).
QCoro::Task<std::optional<Referans>> referansOku(QString kod);

// The writes of the settings ("kurye_firmasi_ilan_ayarla" {"k", "v"}); the
// amounts as the field rules read them (null for an empty field).
QCoro::Task<> posNoYaz(QString kod, QString posNo);
QCoro::Task<> nakitSiniriYaz(QString kod, bool acik);
QCoro::Task<> ucretlerYaz(QString kod, Json altUcret, Json nakitPayi, Json nakitTavan);
QCoro::Task<> bonusuKapat(QString kod);
QCoro::Task<> bonusuIbanaYaz(QString kod, QString iban);
// Gives courier `tel` the POS device `posNo` ("" takes it back).
QCoro::Task<> posZimmetle(QString kod, QString tel, QString posNo);
// Books the cash `tutar` that courier `tel` handed over.
QCoro::Task<> nakitTeslimAl(QString kod, QString tel, Json tutar);

}  // namespace kurye_firmasi_ilanlari
