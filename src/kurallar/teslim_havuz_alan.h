// The polygon format every delivery-zone procedure exchanges with the
// backend ([{"lat": …, "lng": …}, …], the first corner not repeated), its
// tolerant reader, and the share of an area that a pool's regions cover.
#pragma once
#include <vector>

#include "kurallar/teslim_geometri.h"
#include "platform/json.h"

namespace teslim_havuz_alan {

using teslim_geometri::Cokgen;

// Exactly the keys "lat" and "lng", as doubles.
Json koseleriYaz(const Cokgen &koseler);
// The corners a decoded value holds: anything but a list holds none; an
// element that is not a map, or whose "lat" or "lng" is neither a number nor
// a text that reads as one, is skipped.
Cokgen koselereCevir(const Json &deger);
// The area in km², as teslim_geometri::cokgenAlanKm2.
double alanKm2(const Cokgen &koseler);
// The share (0 to 1) of the area, sampled at the centres of a 70 × 70 grid
// over its box, that lies inside at least one region of 3 or more corners.
double ortusmeOrani(const Cokgen &alan, const std::vector<Cokgen> &bolgeler);

}  // namespace teslim_havuz_alan
