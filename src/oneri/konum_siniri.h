// The administrative boundary of a Turkish province, or of one of its
// districts, from the address search service's place search ("/search" under
// ayarlar::nominatimAdresi()), as one ring of at most 1,500 corners ready to
// be drawn and edited as a service area or a pool region; and a business's
// stored service area (the "calismaAlani" of `ortak_havuz::havuzlarim`) with
// its stored form.
//
// The boundary look-up `sinirAl` (`_ad`, `_anahtar`, `_sadelestir` with an
// explicit stack of index pairs and a doubling tolerance; the largest ring by
// `alanKm2`) builds its address with `QUrlQuery` (`detail::aramaAdresi`; a
// "+" of a name goes as "%2B", since the service reads "+" as a blank) and
// fetches through `konum::nominatimSirada`, in the geocoders' queue and pace
// (none while Nominatim is left alone after a 403 or 429). Its two limits run
// on timers of the call's own: the request must be sent within the connection
// limit, and the headers must begin within the answer limit from then on.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace konum_siniri {

using Halka = std::vector<KonumNoktasi>;

// Fails with the user's text: the service's refusal ("İlçe sınırı alınamadı;
// biraz sonra yeniden deneyin."), a place not found, or the network's own
// failure (10 s to connect, 20 s for the headers, strict UTF-8).
QCoro::Task<Halka> sinirAl(QString il, QString ilce = {});
// km² in the flat projection at the ring's mean latitude; 0 below 3 corners.
double alanKm2(const Halka &halka);

// The corners of a stored area: the items that are maps whose "lat" and
// "lng" are both numbers, in order; nothing for a value that is no list.
std::optional<Halka> koseler(const Json &deger);
// The stored form of corners: a list of {"lat", "lng"}.
Json koselerJson(const Halka &halka);
// The stored service area of `kod`: its corners, nothing when the answer
// holds none; a failed read passes on.
QCoro::Task<std::optional<Halka>> calismaAlaniOku(QString kod);

// Each blank-separated piece lower-cased with its first character upper-cased
// (plain case mapping: "İSTANBUL" gives "Istanbul").
QString _ad(const QString &metin);
// The matching key of a name: "İ" to "i", "I" to "ı", lower-cased, trimmed.
QString _anahtar(const QString &metin);
// Ramer–Douglas–Peucker on plain degrees (longitude as x), ends kept; an
// explicit stack of index pairs.
Halka _sadelestir(const Halka &halka, double tolerans);

namespace detail {
// The search address of a look-up, its parameters in their order.
QUrl aramaAdresi(const QString &il, const QString &ilce);
// The ring chosen from a decoded answer; throws with the not-found text.
Halka sinirSec(const Json &cevap, const QString &il, const QString &ilce);
// Tests: shorter time limits (connection, headers).
void zamanAsimlariniAyarla(int baglantiMs, int yanitMs);
}  // namespace detail

}  // namespace konum_siniri
