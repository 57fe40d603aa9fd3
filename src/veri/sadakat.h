// The loyalty of a business's customers, read in one place for the register
// and order entry: the customer's record ("musteri_sadakati") and the
// discount preview of a cart ("indirim_onizle"). The register reads them
// as `KasaMusterisi` and `kasaIndirimi` (a discount that is no number is
// none); order entry as `MusteriSadakati` and `indirimOnizle`, which refuse
// a discount that is no amount.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace sadakat {

// The loyalty record of the customer with phone `tel` at `kod`; nothing for
// an answer that is no map. Failures reach the caller.
QCoro::Task<std::optional<Json>> musteri(QString kod, QString tel);

// The discount preview for `istek` ("f", "kalemler", "telefon", "kupon",
// "puan", "hediye", and for the register "kasa"), as received. Failures
// reach the caller.
QCoro::Task<Json> onizle(Json istek);

// The customer's loyalty record as the register reads it. The numbers read a
// number or its text, 0 otherwise.
struct KasaMusterisi {
  QString tur;                // "damga", "puan" or another text; a text only
  std::optional<QString> ad;  // when a text
  double siparisSayisi = 0;
  QString siparisSayisiYazi;            // the text of a text or number
  int damgaSayisi = 0, damga = 0;       // the stamps a gift needs, the stamps got
  double hediye = 0;                    // the gifts waiting
  QString hediyeYazi;                   // their text
  bool hediyeUrun = false;              // "hediyeTuru" "urun": the gift is a product
  std::optional<QString> hediyeUrunAd;  // when a text
  double hediyeTutar = 0;
  double puan = 0;    // the points balance
  QString puanYuzde;  // the text of a text or number
};
KasaMusterisi kasaMusterisi(const Json &kayit);

// `musteri` read as the register's record.
QCoro::Task<std::optional<KasaMusterisi>> kasaMusterisiOku(QString kod, QString tel);
// `onizle` read by the register: the discount of a map, nothing for an answer
// that is no map.
QCoro::Task<std::optional<double>> kasaIndirimi(Json istek);

// A customer's loyalty record as order entry shows it. The numbers are read
// leniently (0 when unreadable).
struct MusteriSadakati {
  QString tur;                // "damga" (stamps), "puan" (points) or another kind
  std::optional<QString> ad;  // the customer's name, when filled
  double siparisSayisi = 0;   // orders so far
  int damgaSayisi = 0;        // stamps to a gift
  int damga = 0;              // stamps collected
  double hediye = 0;          // gifts earned and not used
  bool hediyeUrun = false;    // the gift is a product ("hediyeTuru" "urun")
  std::optional<QString> hediyeUrunAd;
  double hediyeTutar = 0;  // the gift's amount when it is no product
  double puan = 0;         // the points balance
  double puanYuzde = 0;    // the percentage an order earns
  bool operator==(const MusteriSadakati &) const = default;
};
// The record of an answer; nothing when it is no map.
std::optional<MusteriSadakati> musteriSadakatiOku(const Json &cevap);
// The record of the customer with phone `tel` at `kod`. Failures reach the
// caller.
QCoro::Task<std::optional<MusteriSadakati>> musteriSadakati(QString kod, QString tel);

// What order entry redeems for a cart: the lines as sent, the customer's
// phone (none when not complete), the coupon (none when empty), the points
// and the gift.
struct OnizlemeIstegi {
  QString kod;
  Json kalemler = Json::array();
  std::optional<QString> telefon;
  std::optional<QString> kupon;
  double puan = 0;
  bool hediye = false;
};
// The discount of a preview's answer: 0 when it names none; throws
// std::runtime_error "İndirim okunamadı." for one that is no number or below
// 0 (a negative discount would raise the total).
double indirimOku(const Json &cevap);
// The preview for order entry ("kasa" false) read by `indirimOku`. Failures
// reach the caller.
QCoro::Task<double> indirimOnizle(OnizlemeIstegi istek);

}  // namespace sadakat
