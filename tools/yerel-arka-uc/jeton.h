// HS256 JSON Web Tokens: the stand-in signs its access tokens and signed
// storage addresses with a key made at start.
#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace jeton {

enum class Sonuc { Gecerli, SuresiDolmus, Gecersiz };

QByteArray imzala(const Json &iddialar, const QByteArray &anahtar);

// Checks the signature and (when `simdi` >= 0) the expiry; fills `iddialar`
// with the claims of a well-formed token even when it has expired.
Sonuc coz(const QByteArray &jeton, const QByteArray &anahtar, qint64 simdi, Json *iddialar);

// Random text of `uzunluk` URL-safe characters from a cryptographic source.
QByteArray rastgele(int uzunluk);

QByteArray base64Url(const QByteArray &veri);

}  // namespace jeton
