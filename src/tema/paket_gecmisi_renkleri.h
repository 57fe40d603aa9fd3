// The fixed colours of the package history, the package detail, the in-
// restaurant history, the earnings history and the day summary: each tells a
// state (delivered, late, cancelled, a kind of courier, a timeline event),
// so they are the same in every theme.
#pragma once
#include <QColor>
#include <QString>

namespace paket_gecmisi_renkleri {

enum class R {
  zamanindaZemin,  // row backgrounds by status
  gecZemin,
  iptalZemin,
  biraktiZemin,
  yoldaZemin,
  baskaZemin,  // the badge of a package served for another business
  baskaYazi,
  ilanZemin,  // a listing package's badge
  ilanYazi,
  anaZemin,  // an own courier's badge
  anaYazi,
  yanZemin,  // a courier from elsewhere
  yanYazi,
  hata,         // failures in place
  ikinci,       // "Yükleniyor…", captions
  iptalYazi,    // "→ İptal", deleted orders, the cancelled counter
  kapandiYazi,  // "→ Kapandı"
  dukkanGecikme,
  kuryeGecikme,
  baslikZemin,  // the table header, an opened bill, a left courier's row
  cizgi,        // thin rules
  kenar,        // the timeline's box
  saatYazi,     // the timeline's times, secondary amounts
  soluk,        // place numbers
  gecSayi,      // the late counter
  acikYazi,
  eskiKuryeZemin,  // the pressed "Eski kuryeler" button
};

QColor renk(R r);
// "#RRGGBB" for a style sheet.
QString css(R r);

// The translucent white of the products box, for a style sheet.
QString yariSaydamZemin();

// The timeline's stripe and background of an event kind (grey for any other).
QColor olayCizgisi(const QString &tur);
QColor olayZemini(const QString &tur);
// The end strip of "teslim", "iptal" or anything else.
QColor sonZemini(const QString &durum);

}  // namespace paket_gecmisi_renkleri
