// The business's table reservations as the reservation lists show them
// ("rezerve_listesi"): the order board's reservation rows and the
// reservations block of the reserved-packages page read the same list. Also
// one reservation as the screens that act on it read it, and the two changes
// they make (src/ortak/masa/rezervasyon.h asks and shows them).
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace rezervasyonlar {

// The maps of the answer in the order given; an answer that is no list gives
// an empty list. A failed read arrives as a failure.
QCoro::Task<Json> oku(QString kod);

// One reservation: its id as sent (what a change sends back), its table
// ("masa" as written; nothing when none), its instant ("zaman" as whole epoch
// ms; nothing when unreadable), the guest's name as written, the party size
// ("kisi" as a count; nothing when it is none), the phone and the pre-order
// as written (nothing when none) and whether the pre-order is in the kitchen
// ("siparisId" set).
struct Rezervasyon {
  Json id;
  std::optional<QString> masa;
  std::optional<qint64> zaman;
  QString ad;
  std::optional<QString> kisi;
  std::optional<QString> telefon;
  std::optional<QString> onSiparis;
  bool mutfakta = false;
};
Rezervasyon rezervasyon(const Json &kayit);

// Sets a reservation's state ("geldi", "gelmedi", "iptal"):
// "rezervasyon_durumu" {"f", "id", "durum"}. A failure passes on.
QCoro::Task<> durumYaz(QString kod, Json id, QString durum);
// Sends its pre-order to the kitchen: "rezervasyon_mutfaga" {"f", "id"}. A
// failure passes on.
QCoro::Task<> mutfagaVer(QString kod, Json id);

}  // namespace rezervasyonlar
