// Answer builders shared by the services of the stand-in.
#pragma once
#include <algorithm>
#include <set>
#include <string>

#include "http_sunucu.h"
#include "platform/json.h"

namespace yardimci {

// The member "ad" of an object, or "yoksa" when it is missing or j is no object.
inline Json alan(const Json &j, const char *ad, const Json &yoksa = nullptr) {
  if (j.is_object()) {
    auto it = j.find(ad);
    if (it != j.end()) return *it;
  }
  return yoksa;
}

// The same member by reference (a null that lives on when it is missing),
// for the filters that look at a field of every row.
inline const Json &alanRef(const Json &j, const char *ad) {
  static const Json yok;
  if (j.is_object()) {
    auto it = j.find(ad);
    if (it != j.end()) return *it;
  }
  return yok;
}

// A seeded moment of today (ms after the start of today in Turkey time) as
// it is kept when the seeds are laid `gecen` ms after the start of today: a
// seed never lies after that moment. The seeds up to an hour (at most half
// the time passed) before it keep their time; the later ones of the day are
// drawn together into what is left before it, in their order, so that a
// morning start sees the day's sales, shifts and bills done by now and still
// today.
inline qint64 bugunkuTohum(qint64 fark, qint64 gecen) {
  constexpr qint64 gun = 86400000, saat = 3600000;
  if (fark < 0 || fark >= gun || gecen >= gun) return fark;
  gecen = std::max<qint64>(0, gecen);
  const qint64 dokunulmaz = gecen - std::min(gecen / 2, saat);
  if (fark <= dokunulmaz) return fark;
  return dokunulmaz + (fark - dokunulmaz) * (gecen - dokunulmaz) / (gun - dokunulmaz);
}

inline HttpCevap jsonCevap(int durum, const Json &govde,
                           const QByteArray &tur = QByteArrayLiteral("application/json; charset=utf-8")) {
  HttpCevap c;
  c.durum = durum;
  c.baslikKoy("Content-Type", tur);
  c.govde = json::yaz(govde);
  return c;
}

inline HttpCevap bosCevap(int durum = 204) {
  HttpCevap c;
  c.durum = durum;
  return c;
}

// PostgREST's error body.
inline HttpCevap restHatasi(int durum, const char *kod, const QString &mesaj, const Json &ayrinti = nullptr,
                            const Json &ipucu = nullptr) {
  Json g = Json::object();
  g["code"] = kod;
  g["details"] = ayrinti;
  g["hint"] = ipucu;
  g["message"] = json::ss(mesaj);
  return jsonCevap(durum, g);
}

// Storage's error body: HTTP 400 for every error below 500, the real status in "statusCode".
inline HttpCevap depoHatasi(int durum, const char *kod, const char *hata, const QString &mesaj) {
  Json g = Json::object();
  g["statusCode"] = std::to_string(durum);
  g["code"] = kod;
  g["error"] = hata;
  g["message"] = json::ss(mesaj);
  return jsonCevap(durum >= 500 ? durum : 400, g);
}

// Equality of two JSON values where integers and decimals of the same
// number are the same value (2 == 2.0), as in Postgres jsonb.
inline bool jsonEsit(const Json &a, const Json &b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto j = b.find(it.key());
      if (j == b.end() || !jsonEsit(it.value(), *j)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonEsit(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// The keys of a procedure call as PostgREST matches a function: all of
// `gerekli`, and only those of `secimli` besides; anything else is another
// function (404 "PGRST202").
inline bool imzaUyar(const std::set<std::string> &gerekli, const std::set<std::string> &secimli,
                     const Json &arguman) {
  for (const auto &g : gerekli)
    if (!arguman.contains(g)) return false;
  for (auto it = arguman.begin(); it != arguman.end(); ++it)
    if (!gerekli.count(it.key()) && !secimli.count(it.key())) return false;
  return true;
}

// Lower case under the Turkish rules (İ→i, I→ı), for searches that ignore case.
inline QString kucukTr(QString s) {
  s.replace(QChar(0x130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x131));
  return s.toLower();
}

// True when every key of `alt` is in `ust` with an equal value.
inline bool altKume(const Json &alt, const Json &ust) {
  if (!alt.is_object()) return true;
  if (!ust.is_object()) return alt.empty();
  for (auto it = alt.begin(); it != alt.end(); ++it) {
    auto j = ust.find(it.key());
    if (j == ust.end() || !jsonEsit(it.value(), *j)) return false;
  }
  return true;
}

}  // namespace yardimci
