// What the two storefront panels share (the web shop's card and the AI chat's
// panel of the same site record): the record's draft flags, the badges after
// the panel's title, the row of actions and the address field's lower case.
#pragma once
#include <QString>
#include <functional>

#include "platform/json.h"

class QLayout;
class QLineEdit;
class QWidget;

namespace satis_vitrin {

// No draft: "taslak" missing, null or an empty map.
bool taslakYok(const Json &kayit);
// Published: "yayinda" present and not null.
bool yayinda(const Json &kayit);
// Unpublished changes: the draft's JSON text differs from the published one
// (key order counts, and 5 differs from 5.0).
bool yayinlanmamisDegisiklik(const Json &kayit);

// The badges after the title in `satir`: for a published record "Yayında"
// (with " · " and `zaman` when that is not empty), the badge of unpublished
// changes and the storefront's address as an underlined link that opens it
// (`baglantiOlcusu`: its sizes); else "Yayında değil".
void rozetler(QLayout *satir, QWidget *ust, const Json &kayit, const QString &zaman,
              const QString &baglantiOlcusu);

// The actions under the fields: "Hazır bilgilerle kur", the preview's switch
// (`onizleme`: open now), "Yayınla" (only with a draft that is unpublished or
// changed), "Yayından kaldır" once published, and the no-draft hint. Nothing
// that writes is enabled while `mesgul`.
struct Eylemler {
  std::function<void()> hazirKur;
  std::function<void()> onizle;
  std::function<void()> yayinla;
  std::function<void()> kaldir;
};
void eylemler(QLayout *satir, QWidget *ust, const Json &kayit, bool mesgul, bool onizleme, const Eylemler &e);

// Keeps the address field in lower case (the general rules) as it is typed,
// the cursor or the selection where it was.
void kucukHarfTut(QLineEdit *alan);

}  // namespace satis_vitrin
