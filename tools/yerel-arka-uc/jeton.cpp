/*
 * Builds and verifies three-part tokens joined by dots. Both directions share imza, an HMAC over
 * the encoded header and claims, so coz checks the text as received and never serialises the JSON
 * again. Its checks run in order: shape, algorithm, signature, claims, expiry.
 */
#include "jeton.h"

#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace jeton {

QByteArray base64Url(const QByteArray &veri) {
  return veri.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

static QByteArray imza(const QByteArray &girdi, const QByteArray &anahtar) {
  return base64Url(QMessageAuthenticationCode::hash(girdi, anahtar, QCryptographicHash::Sha256));
}

QByteArray imzala(const Json &iddialar, const QByteArray &anahtar) {
  const QByteArray bas = base64Url(R"({"alg":"HS256","typ":"JWT"})");
  const QByteArray govde = base64Url(json::yaz(iddialar));
  const QByteArray girdi = bas + '.' + govde;
  return girdi + '.' + imza(girdi, anahtar);
}

static bool esit(const QByteArray &a, const QByteArray &b) {
  // Constant-time comparison: the time taken does not tell how much matched.
  if (a.size() != b.size()) return false;
  unsigned char fark = 0;
  for (qsizetype i = 0; i < a.size(); ++i) fark |= static_cast<unsigned char>(a[i] ^ b[i]);
  return fark == 0;
}

Sonuc coz(const QByteArray &jeton, const QByteArray &anahtar, qint64 simdi, Json *iddialar) {
  const QList<QByteArray> parcalar = jeton.split('.');
  if (parcalar.size() != 3) return Sonuc::Gecersiz;
  const auto cozBase64 = [](const QByteArray &p) {
    return QByteArray::fromBase64Encoding(
        p, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  };
  const auto bas = cozBase64(parcalar[0]);
  const auto govde = cozBase64(parcalar[1]);
  if (!bas || !govde) return Sonuc::Gecersiz;
  const Json baslik = json::ayristir(*bas);
  // Only the algorithm that imza computes is accepted, whatever else the header names.
  if (!baslik.is_object() || baslik.value("alg", Json()) != "HS256") return Sonuc::Gecersiz;
  if (!esit(imza(parcalar[0] + '.' + parcalar[1], anahtar), parcalar[2])) return Sonuc::Gecersiz;
  Json ic = json::ayristir(*govde);
  if (!ic.is_object()) return Sonuc::Gecersiz;
  // Filled before the expiry test, so SuresiDolmus still delivers claims; every Gecersiz return
  // leaves it untouched.
  if (iddialar) *iddialar = ic;
  if (simdi >= 0) {
    const Json exp = ic.value("exp", Json());
    // A token without a numeric "exp" counts as expired, and so does one whose time is just
    // reached: 1000 at simdi 1000.
    if (!exp.is_number() || exp.get<double>() <= static_cast<double>(simdi)) return Sonuc::SuresiDolmus;
  }
  return Sonuc::Gecerli;
}

QByteArray rastgele(int uzunluk) {
  static const char alfabe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray sonuc(uzunluk, '0');
  // The bound 62 covers the letters and digits and leaves out the array's terminating null.
  for (int i = 0; i < uzunluk; ++i) sonuc[i] = alfabe[QRandomGenerator::system()->bounded(62)];
  return sonuc;
}

}  // namespace jeton
