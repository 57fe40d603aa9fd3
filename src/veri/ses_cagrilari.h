// The backend functions of the voice pieces: joining a call of the shop's
// phone line ("baglanti" with katil=1: the line's token and room) and reading
// a spoken order ("yz-asistan" with the order's text: the products it names).
// Both answer the function's map as it came; failures reach the caller.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>

#include "platform/json.h"

namespace ses_cagrilari {

QCoro::Task<Json> gorusmeyeKatil(QString firma, qint64 arama);
QCoro::Task<Json> siparisMetniniCoz(QString firma, QString metin);

}  // namespace ses_cagrilari
