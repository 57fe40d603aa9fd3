// The blocks and penalties of couriers and businesses, and a courier's late
// shift starts, as records: what the block screens (src/ortak/ekip/
// engel_ve_mazeret) show and send. The block calls are veri/engeller's.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace calisan_engelleri {

// The map items of a list, in order; empty for anything that is not a list.
QList<Json> liste(const Json &deger);
// The name of an entry: `ad`, else `tel`, else empty (non-texts in their
// text form).
QString kim(const Json &kayit);
// Whether the answer of a courier's block says he left the list at once
// ("donduruldu" an exact true).
bool donduruldu(const Json &cevap);

// One block or penalty the business made.
struct Engel {
  Json id;  // sent back as received to lift it
  QString kim;
  bool ceza = false;            // "tur" "ceza"; else a block
  std::optional<qint64> bitis;  // the penalty's end, epoch ms
  QString sebep;
};

// "firma_engelledikleri": the couriers' entries (`tel`: one courier's, none:
// all; the kind "kurye" or none) or the businesses' (any other kind). A
// failure throws.
QCoro::Task<QList<Engel>> kuryeEngelleri(QString sahip, std::optional<QString> tel);
QCoro::Task<QList<Engel>> isletmeEngelleri(QString sahip);
// Blocks (`gun` none) or penalises a courier: whether he left the list at once.
QCoro::Task<bool> kuryeEngelle(QString sahip, QString tel, QString sebep, std::optional<int> gun);
// Blocks a business: its name in the answer, when given.
QCoro::Task<std::optional<QString>> isletmeEngelle(QString sahip, QString hedef, QString sebep);
QCoro::Task<> kaldir(QString sahip, Json id);
// The open business's own block: its message while blocked, else empty.
QCoro::Task<QString> engelMesaji(QString kod);

// A courier's late or missed shift start ("kurye_mesai_gecikmeleri").
struct Gecikme {
  Json olay;                    // sent back as received
  QString olayMetni;            // its text form
  std::optional<qint64> zaman;  // epoch ms
  bool gelmedi = false;         // "tur" "mesaiGelmedi"; else late by `dk`
  QString dk;
  std::optional<QString> yerAdi;  // when given
  QString durum;                  // "otomatik", "kabul" or another text
  Json yer;                       // sent back as received
};
// "kurye_mesai_gecikmeleri" {"sahip", "t"}: the map items in order. A
// failure throws.
QCoro::Task<QList<Gecikme>> gecikmeler(QString sahip, QString tel);
// "gecikme_mazereti" {"sahip", "olay", "karar", "yer"}: `kabul` accepts the
// excuse, else it is withdrawn ("ret"). A refusal throws.
QCoro::Task<> mazeret(QString sahip, Gecikme olay, bool kabul);

}  // namespace calisan_engelleri
