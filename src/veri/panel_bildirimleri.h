// The records behind the main panel's notices: the business's event log
// ("firmalar/{kod}/olayLog", a stream), the delays the backend keeps
// ("aktifGecikmeler/{kod}", a stream) and the operation log's entries
// (`islem_gunlugu`). The notices layer (src/ortak/isletme_panel/
// isletme_panel_bildirimleri) shows these and never reads an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "platform/json.h"

class AgacAkisi;

namespace panel_bildirimleri {

// One event of the event log.
struct Olay {
  QString anahtar;   // its key in the log
  QString tur;       // "iptalEdildi", "teslimEdildi", ...
  QString renk;      // its colour text; empty when none
  qint64 zaman = 0;  // epoch ms; 0 when no number
  Json kayit;        // the event as received, for its sentence
};
// One delay the backend announces.
struct UzakGecikme {
  QString anahtar;
  QString metin;
};
// One entry of the operation log.
struct GunlukKaydi {
  QString kimlik;    // "g" and its id: the id's text, or the id as written when no text
  qint64 zaman = 0;  // epoch ms; 0 when no number
  QString etiket, islem, kim, kimTur;
  Json kayit;  // the entry as received, for its sentence
};

// The event log's map items in the log's order, anything else skipped; a
// value that is no map has none.
QList<Olay> olaylar(const Json &deger);
// The delays whose "metin" is a text; a value that is no map has none.
QList<UzakGecikme> uzakGecikmeler(const Json &deger);
// One entry read from its map.
GunlukKaydi gunlukKaydi(const Json &kayit);

// The event log from `baslangic` (epoch ms) on, for a year; every value goes
// to `geldi`. The stream lives as long as what is given back.
std::unique_ptr<AgacAkisi> olaylariDinle(const QString &kod, qint64 baslangic,
                                         std::function<void(QList<Olay>)> geldi);
std::unique_ptr<AgacAkisi> gecikmeleriDinle(const QString &kod,
                                            std::function<void(QList<UzakGecikme>)> geldi);
// The operation log between two UTC ISO-8601 bounds, newest first as the
// backend gives it; its map items only, an answer that is no list has none.
// A failure throws.
QCoro::Task<QList<GunlukKaydi>> gunluk(QString kod, QString baslangic, QString bitis);

}  // namespace panel_bildirimleri
