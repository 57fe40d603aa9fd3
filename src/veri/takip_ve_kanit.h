// A business's customer tracking and delivery proof settings
// ("takip_ve_kanit_ayarlari", "takip_ve_kanit_ayarla", each with "f" = the
// business code): whether a tracking link goes to the customer and what a
// courier must take at the door. The courier settings card
// (`ortak/teslim/teslim_kurye_ayarlari`) reads and writes them as records.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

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
