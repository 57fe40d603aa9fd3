// The administrative boundary of a Turkish province, or of one of its
// districts, from the address search service's place search ("/search" under
// ayarlar::nominatimAdresi()), as one ring of at most 1,500 corners ready to
// be drawn and edited as a service area or a pool region.
#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <vector>

#include "platform/json.h"
#include "platform/karo_haritasi.h"

namespace isletme_ayar_alan {

using Halka = std::vector<KonumNoktasi>;

// Fails with the user's text: the service's refusal ("İlçe sınırı alınamadı;
// biraz sonra yeniden deneyin."), a place not found, or the network's own
// failure (10 s to connect, 20 s for the headers, strict UTF-8).
QCoro::Task<Halka> sinirAl(QString il, QString ilce = {});
// km² in the flat projection at the ring's mean latitude; 0 below 3 corners.
double alanKm2(const Halka &halka);

namespace detail {
// Each blank-separated piece lower-cased with its first character upper-cased
// (plain case mapping: "İSTANBUL" gives "Istanbul").
QString ad(const QString &metin);
// The matching key of a name: "İ" to "i", "I" to "ı", lower-cased, trimmed.
QString anahtar(const QString &metin);
// The search address of a look-up, parameters in their order.
QString aramaAdresi(const QString &il, const QString &ilce);
// Ramer–Douglas–Peucker on plain degrees (longitude as x), ends kept.
Halka sadelestir(const Halka &halka, double tolerans);
// The ring chosen from a decoded answer; throws with the not-found text.
Halka sinirSec(const Json &cevap, const QString &il, const QString &ilce);
// Tests: shorter time limits (connection, headers).
void zamanAsimlariniAyarla(int baglantiMs, int yanitMs);
}  // namespace detail

}  // namespace isletme_ayar_alan
