/*
 * Splits the text of a large JSON list at commas between its records, parses the pieces on several
 * threads and joins them in order. kesimYerleri finds the cuts in one scan; parcaliAyristir puts
 * brackets around each piece so that ayristir reads it as a list of its own.
 */
#include "platform/json_parcali.h"

#include <QByteArray>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace json {

namespace detail {

std::vector<std::size_t> kesimYerleri(std::string_view metin, std::size_t parca) {
  const std::size_t n = metin.size();
  const auto bosluk = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t i = 0;
  while (i < n && bosluk(metin[i])) ++i;
  if (i == n || metin[i] != '[') return {};
  std::vector<std::size_t> yerler{i + 1};
  int derinlik = 0;
  bool metinde = false;
  for (++i; i < n; ++i) {
    const char c = metin[i];
    // Inside a string, commas and brackets are plain text. A backslash skips the character after
    // it, so an escaped quote does not end the string.
    if (metinde) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        metinde = false;
      continue;
    }
    if (c == '"') {
      metinde = true;
    } else if (c == '[' || c == '{') {
      ++derinlik;
    } else if (c == ']' || c == '}') {
      if (derinlik == 0) break;
      --derinlik;
    } else if (c == ',' && derinlik == 0 && yerler.size() < parca && i >= n * yerler.size() / parca) {
      // The cut falls on the first such comma at or after its share: with 1000 bytes and 4 parts,
      // from offsets 250, 500 and 750 on.
      yerler.push_back(i);
    }
  }
  if (i >= n || metin[i] != ']') return {};
  for (std::size_t j = i + 1; j < n; ++j)
    if (!bosluk(metin[j])) return {};
  yerler.push_back(i);
  return yerler;
}

}  // namespace detail

std::optional<Json> parcaliAyristir(std::string_view metin, std::size_t enAzParca, std::size_t enCok) {
  const std::size_t parca = std::min(enCok, metin.size() / std::max<std::size_t>(1, enAzParca));
  if (parca < 2) return std::nullopt;
  const std::vector<std::size_t> yerler = detail::kesimYerleri(metin, parca);
  // Two places make a single part, as when one huge record leaves no comma to cut at.
  if (yerler.size() < 3) return std::nullopt;
  const int adet = int(yerler.size()) - 1;
  std::vector<Json> parcalar(static_cast<std::size_t>(adet));
  const auto oku = [&](int k) {
    // after the first part, the comma before a part is left out
    const std::size_t bas = yerler[std::size_t(k)] + (k > 0 ? 1 : 0), bit = yerler[std::size_t(k) + 1];
    QByteArray parcaMetni;
    parcaMetni.reserve(qsizetype(bit - bas + 2));
    parcaMetni.append('[');
    parcaMetni.append(metin.data() + bas, qsizetype(bit - bas));
    parcaMetni.append(']');
    // Each part writes only its own element and the vector is not resized meanwhile, so no lock is
    // needed.
    parcalar[std::size_t(k)] = ayristir(parcaMetni);
  };
  // A worker that starts after every part is taken finds the count spent
  // and touches nothing of this call's, which may have returned by then.
  struct Ortak {
    std::atomic<int> sira{0};
    QSemaphore biten;
  };
  auto o = std::make_shared<Ortak>();
  const auto calis = [o, adet, &oku] {
    for (int k; (k = o->sira.fetch_add(1)) < adet;) {
      oku(k);
      o->biten.release();
    }
  };
  for (int k = 1; k < adet; ++k) QThreadPool::globalInstance()->start(calis);
  calis();
  // Waits for one release per part, not for the workers to end; until then they may still use
  // `metin`, `parcalar` and `oku`.
  o->biten.acquire(adet);
  std::size_t toplam = 0;
  for (const Json &p : parcalar) {
    // A part that did not parse is a discarded value, which is no array.
    if (!p.is_array()) return std::nullopt;
    toplam += p.size();
  }
  Json liste = Json::array();
  auto &l = liste.get_ref<Json::array_t &>();
  l.reserve(toplam);
  for (Json &p : parcalar)
    for (Json &k : p) l.push_back(std::move(k));
  return liste;
}

}  // namespace json
