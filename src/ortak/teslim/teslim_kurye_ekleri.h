// Small shared pieces of the courier screens: the courier firm's status read,
// the tolerant list reader, the pool and firm choices of that status, the
// score and day-time texts, the employment read, and the employment letter.
//
// `ortak/teslim`: `teslim_kurye_ekleri` (status read, list reader, choices,
// score and day-time texts, the employment letter `IstihdamHarfi`),
// `teslim_kurye_ozeti` (`TeslimKuryeOzeti`; the firm map's place is the named
// slot "FirmaHaritasi"), `teslim_kurye_firmasi` (`TeslimKuryeFirmasiKuryeleri`,
// refreshed every 60 s by `TeslimYenileme`; one `TeslimGorevBolumu` per phone
// lives on over redraws), `teslim_gorev` (`TeslimGorevBolumu`: preview, two
// confirmations, request), `gorev_kurallari` (the rules text downloaded once
// per run from the bucket "uygulamalar"), `teslim_kurye_ayarlari`
// (`TeslimKuryePaketAyarlari`), `araci_haritasi` (`AraciHaritasi` over
// `TemelHarita`), `teslim_ortak_ekleri` (`teslim_ortak::cipDugme`,
// `TeslimYenileme`); `ortak/ekip/ilan_taslagi` holds `ilan::ilanTaslagi`. Their
// fixed colours are in `tema/kurye_renkleri`.
#pragma once
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/json.h"
#include "veri/kurye_gorev_okuma.h"

namespace teslim_kurye {

using HavuzSecimi = kurye_gorev_okuma::HavuzSecimi;
using FirmaSecimi = kurye_gorev_okuma::FirmaSecimi;

// "kurye_firmasi_durumu" {"f"}: the answer when it is a map; any other answer
// and any failure give nothing.
QCoro::Task<std::optional<Json>> kuryeFirmasiDurumu(QString kod);

// The map items of a list, in order; anything that is not a list gives none.
QList<Json> liste(const Json &deger);

QList<HavuzSecimi> havuzlarimOf(const Json &durum);
QList<FirmaSecimi> firmalarimOf(const Json &durum);

// A score on the 100 scale out of ten with one decimal and a decimal comma
// (87 gives "8,7").
QString puanOnlukMetni(double puan);

// "dd.MM HH:mm" in the computer's local time.
QString gunSaat(qint64 ms);

// The couriers' employment kinds (`kurye_gorev_okuma::istihdamlar`); any
// failure gives an empty map.
QCoro::Task<QMap<QString, QString>> istihdamlarOku(QString kod);
// The map of one answer (tests).
QMap<QString, QString> istihdamHaritasi(const Json &cevap);

}  // namespace teslim_kurye

// The employment letter: nothing for no kind; a green "E" ("Esnaf") for
// "esnaf", a red "S" ("Sigortalı") for any other kind.
class IstihdamHarfi : public QLabel {
  Q_OBJECT
 public:
  explicit IstihdamHarfi(const std::optional<QString> &tur, QWidget *ust = nullptr);
};
