// The records of the regional firm search and of a firm's card in it: a
// firm's rating, its priced catalogue ("firma_katalogu_gor"), and the contact
// reminders the search leaves ("iletisim_hatirlat", read by
// "iletisim_hatirlatmalarim", closed by "iletisim_hatirlatma_kapat"). The
// search's widgets (`ortak/teslim/teslim_bolge*`) show these and never read
// an answer.
//
// Texts are read as the search shows them: a text as it is, a number as it
// was received ("4.5", "12"), anything else empty.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace bolge_firmalari {

// A firm's rating {ort, sayi}.
struct Puan {
  QString ort;   // the average as received ("4.5")
  QString sayi;  // how many rated
};
// Nothing for anything that is no map.
std::optional<Puan> puan(const Json &puan);

// One product of a firm's catalogue.
struct Urun {
  QString ad, kategori, barkod;
  Json fiyat;  // the price as received, for its money text
};
// The map items of a catalogue answer, in order; anything else is skipped.
QList<Urun> urunler(const Json &liste);
// The priced products firm `h` shows business `f`. An answer that is neither
// a list nor empty fails with "Ürün listesi okunamadı."; failures reach the
// caller.
QCoro::Task<QList<Urun>> katalog(QString f, QString h);

// One open contact reminder.
struct Hatirlatma {
  Json id;  // as received, sent back to close it
  QString hedefAd, kanal, dk, telefon;
  bool sabit = false;  // the number called is a landline
};
// The map items of a reminders answer, in order; anything else is skipped.
QList<Hatirlatma> hatirlatmalar(const Json &liste);
// The open reminders of business `f`; failures reach the caller.
QCoro::Task<QList<Hatirlatma>> hatirlatmalarim(QString f);
// Closes reminder `id` with `durum` ("cevap", "vazgec").
QCoro::Task<> hatirlatmaKapat(QString f, Json id, QString durum);
// Records that business `f` wrote to or called a firm (`hedefKod` empty for a
// shop outside the platform) on `kanal` ("whatsapp", "telefon").
QCoro::Task<> hatirlat(QString f, QString hedefKod, QString hedefAd, QString kanal, QString telefon);

}  // namespace bolge_firmalari
