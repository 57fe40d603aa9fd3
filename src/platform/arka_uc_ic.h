// Helpers shared by the parts of the backend client (arka_uc*.cpp).
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/arka_uc.h"
#include "platform/hatalar.h"

namespace arka_uc_detail {

// supabase-js refreshes before a call when less than this remains.
inline constexpr qint64 kCagriOncesiPayMs = 90 * 1000;
// The auto-refresh tick refreshes when less than this remains.
inline constexpr qint64 kOtomatikPayMs = 120 * 1000;

inline QByteArray kodla(const QString &s) { return QUrl::toPercentEncoding(s); }

inline bool basliktaKontrolVar(const QString &s) {
  for (QChar c : s) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
  }
  return false;
}

inline QString metinYaDa(const Json &j, const char *ad) {
  if (!j.is_object()) return {};
  auto it = j.find(ad);
  if (it == j.end()) return {};
  if (it->is_string()) return json::qs(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  return {};
}

inline QString sunucuHatasiMetni(int durum) { return QStringLiteral("Sunucu hatası (HTTP %1).").arg(durum); }

// Storage keys: the cleaning of storage-js (outer slashes off, runs of
// slashes made one) and every segment percent-encoded; "." and ".." would let
// a path leave its folder, so they are refused.
inline QString depoYolu(const QString &kova, const QString &yol, bool *gecerli = nullptr) {
  QStringList parcalar;
  bool tamam = !kova.isEmpty() && !kova.contains(QLatin1Char('/'));
  for (const QString &p : yol.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (p == QLatin1String(".") || p == QLatin1String("..")) tamam = false;
    parcalar << QString::fromLatin1(kodla(p));
  }
  if (parcalar.isEmpty()) tamam = false;
  if (gecerli) *gecerli = tamam;
  return QString::fromLatin1(kodla(kova)) + QLatin1Char('/') + parcalar.join(QLatin1Char('/'));
}

using Basliklar = QList<QPair<QByteArray, QByteArray>>;

// Header lists are built outside the coroutines: GCC 12 cannot copy string
// literals into a coroutine frame ("array used as initializer").
inline Basliklar jsonBasliklari() {
  return {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
          {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
}

inline Json silmeGovdesi(const Json &liste) {
  Json j = Json::object();
  j["prefixes"] = liste;
  return j;
}

inline Basliklar depoYuklemeBasliklari(const QString &icerikTuru, const QString &onbellek, bool ustuneYaz) {
  return {
      {QByteArrayLiteral("Content-Type"), icerikTuru.toUtf8()},
      {QByteArrayLiteral("cache-control"), QByteArrayLiteral("max-age=") + onbellek.toUtf8()},
      {QByteArrayLiteral("x-upsert"), ustuneYaz ? QByteArrayLiteral("true") : QByteArrayLiteral("false")}};
}

inline QString depoYoluDenetle(const QString &kova, const QString &yol) {
  bool gecerli = false;
  QString sonuc = depoYolu(kova, yol, &gecerli);
  if (!gecerli) throw DepoHatasi(400, QStringLiteral("InvalidKey"), QStringLiteral("Geçersiz dosya yolu."));
  return sonuc;
}

}  // namespace arka_uc_detail
