// The loyalty of a business's customers, read in one place for the register
// and order entry: the customer's record ("musteri_sadakati") and the
// discount preview of a cart ("indirim_onizle"). Order entry reads the
// answers as received with its own rules (it refuses a discount that is no
// number); the register reads them as the records below (it takes such a
// discount as none).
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

}  // namespace sadakat
