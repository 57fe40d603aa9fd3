// The reads and calls of one courier's page (`kuryeler/kurye_detay`) that no
// other screen makes: the earnings arrangement that applies to the courier,
// his line of the business's score list, the former courier's record, his
// shift status at a courier firm, the plans a placing firm takes as
// requests, whether he has a programme, the refusal that asks for an end
// time, and the earnings record a dismissal keeps. The page reads these
// records and never an answer.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_hakedisi.h"

namespace kurye_detay_kayitlari {

// The earnings arrangement of a courier: the self-employed one when his
// employment ("istihdamOku") is of kind "esnaf" and the business has such an
// arrangement (a map), else the general one. Without the employment record
// the general one applies; a failure of that passes on.
QCoro::Task<std::optional<Json>> hakedisDuzeni(QString kod, QString tel);

// A courier's line of the score list: his score when it is a number and the
// lateness of shift starts, packages and returns to base.
struct PuanSatiri {
  std::optional<double> puan;
  std::optional<kurye_hakedisi::Gecikme> mesaiGec, paketGec, donusGec;
};
// The first line of the list whose phone ("tel") is `tel`; nothing without.
std::optional<PuanSatiri> puanSatiri(const QList<Json> &liste, const QString &tel);

// A former courier as his page shows him: his name and when he was taken off
// (epoch ms, nothing when no number).
struct EskiKurye {
  QString adSoyad;
  std::optional<qint64> cikis;
};
// The first former courier of the list with this phone and kind ("tel",
// "tur"); nothing without.
std::optional<EskiKurye> eskiKurye(const QList<Json> &liste, const QString &tel, const QString &tur);

// The courier's shift status ("mesaiDurumu" of `kurye_gorev_okuma`): whether
// he is a courier firm's own ("kuryeFirmasi" exactly true) and, when so and
// his task is at a firm ("gorev" a map of "tur" "firma"), that firm's code.
struct MesaiDurumu {
  bool kuryeFirmasi = false;
  std::optional<QString> firmaKodu;
};
// Nothing for a status that is no map.
std::optional<MesaiDurumu> mesaiDurumu(const Json &durum);
// The status read so: "kurye_gorev_okuma::mesaiDurumu". A failure passes on.
QCoro::Task<std::optional<MesaiDurumu>> mesaiDurumuOku(QString kod, QString tel);

// The firm where the courier is placed takes a plan as a request:
// "araci_mesai_istegi" {"f", "t", "h" (the firm), "tur", "veri"}.
QCoro::Task<> araciMesaiIstegi(QString kod, QString tel, QString firma, QString tur, Json veri);

// Whether the backend says the courier has no programme to start from:
// "kurye_programi_var_mi" {"f", "t"} answering exactly false. A failure, or
// any other answer, is not "no programme" (the start's own answer decides).
QCoro::Task<bool> programYok(QString kod, QString tel);

// The default end (epoch ms) in the details of a refusal that asks for an
// end time: its "varsayilanBitis" when the text is a map holding a number, 0
// otherwise.
qint64 varsayilanBitis(const QString &ayrinti);

// The earnings record a dismissal keeps of the range [bas, bit]: the range,
// the answer's figures ("mesaiMs", "paket", "teslim", "tutar", "kazanc", as
// they came) and the temporary programme (null without); nothing when the
// answer is no map or empty.
std::optional<Json> cikisHakedisi(const Json &cevap, qint64 bas, qint64 bit,
                                  const std::optional<Json> &gecici);

}  // namespace kurye_detay_kayitlari
