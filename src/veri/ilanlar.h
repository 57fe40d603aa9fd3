// The job ads' calls to the backend beside the tree store: the applicant's
// CV and its attachment, the business's answer to an application, and the
// request for the AI review of a new ad.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace ilanlar {

// "ilan_basvuru_ozgecmisi" {"f", "ilan", "t"}: the CV map as answered
// (`veri`, `foto`, `dosyaAd`); failures reach the caller.
QCoro::Task<Json> ozgecmis(QString kod, QString ilan, QString tel);
// The same with "dosya" = true: the attachment (`veri` in Base64, `ad`).
QCoro::Task<Json> ozgecmisDosyasi(QString kod, QString ilan, QString tel);

// "ilan_basvurusu_yanitla" {"f", "ilan", "t", "kabul", "ilk_bas", "ilk_bit"}:
// accepting with the first shift in epoch ms, or rejecting (both null).
QCoro::Task<> yanitla(QString kod, QString ilan, QString tel, bool kabul, std::optional<qint64> ilkBas,
                      std::optional<qint64> ilkBit);

// The edge function "yz-asistan" with {"firma", "ilanDenetle"}: the backend
// reviews the ad and writes its `denetim`.
QCoro::Task<> denetimIste(QString kod, QString ilan);

}  // namespace ilanlar
