// Zone geometry: the pure functions behind the drawn areas of delivery pools
// (regions, a business's working area, the border a business asks a pool to
// take over). Areas, containment and overlap, clipping one polygon by another
// with retries for degenerate positions, the union of two areas, a neighbour
// grown by 5 m, fitting a new region to its neighbours and the delivery
// outline of regions grown by a margin. Nothing here keeps state (but the
// outline cache), calls the backend or throws out of a public function.
//
// A polygon is a list of corners in degrees, implicitly closed, in either
// orientation; with fewer than 3 corners it counts as no area. Every step and
// tie rule is kept as written, since rings, their start and their corner
// order are saved: the module is compiled without fused multiply-add.
#pragma once
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "platform/karo_haritasi.h"

namespace teslim_geometri {

using Cokgen = std::vector<KonumNoktasi>;

// Area in km² in the flat projection at the polygon's mean latitude; 0 with
// fewer than 3 corners.
double cokgenAlanKm2(const Cokgen &p);
// Crossing-number containment on raw degrees; a point on an edge may come
// out either way. False for fewer than 3 corners.
bool noktaAlanda(const KonumNoktasi &k, const Cokgen &p);
// Whether two areas overlap: a first corner inside the other or two edges
// crossing properly (collinear and touching edges do not count).
bool cakisiyor(const Cokgen &a, const Cokgen &b);
// The largest piece of the union; nothing when no piece is left or the
// clipping could not be done. Areas that do not meet give the larger one.
std::optional<Cokgen> alanlariBirlestir(const Cokgen &a, const Cokgen &b);
// The new region with its corners snapped within 40 m onto the neighbours'
// corners and the neighbours (grown by 5 m) cut away; its largest piece.
// Nothing when it has fewer than 3 corners or lies wholly inside its grown
// neighbours; the snapped region uncut when the cutting fails.
std::optional<Cokgen> digerlerineUydur(const Cokgen &yeni, const std::vector<Cokgen> &komsular);

// The delivery outline: the regions grown by `pay` km on a grid of about 160
// cells across, the largest patch's border, thinned to at most `enCokKose`
// corners, counter-clockwise; empty when none can be made. Answers are kept
// (at most 41, all dropped when a 42nd comes), so the same call hands out
// the same list again; a kept list stays valid for as long as it is held.
std::shared_ptr<const Cokgen> teslimSekli(const std::vector<Cokgen> &bolgeler, double pay,
                                          int enCokKose = 48);

namespace detail {

// A point in degrees (x longitude, y latitude) or in km of the flat
// projection.
struct Nokta {
  double x = 0;
  double y = 0;
  bool operator==(const Nokta &o) const { return x == o.x && y == o.y; }
};
using Noktalar = std::vector<Nokta>;

enum class Islem { birlesim, fark, kesisim };
// "_Islem." + the value's name.
QString islemMetni(Islem i);

// Smallest latitude, smallest longitude, largest latitude, largest longitude.
struct Kutu {
  double enAzLat, enAzLng, enCokLat, enCokLng;
};
// All tries of a clipping failed.
struct Dejenere : std::exception {
  const char *what() const noexcept override { return "Dejenere"; }
};

// Corners without exact repeats of the previous one and without the closing
// repeats of the first at the end.
Cokgen tekillestir(const Cokgen &p);
Noktalar derece(const Cokgen &p);
Cokgen latLng(const Noktalar &p);
Kutu kutu(const Cokgen &p);
// Whether the two boxes are apart (boxes that only touch are not).
bool kutularAyri(const Kutu &a, const Kutu &b);
// Shoelace sum / 2 of projected points; positive counter-clockwise.
double isaretliAlan(const Noktalar &p);
bool icinde(const Nokta &n, const Noktalar &p);
// Distance of p from the segment a–b, in the points' units.
double uzaklik(const Nokta &p, const Nokta &a, const Nokta &b);
// Douglas–Peucker on an open chain whose ends stay.
Noktalar sadelestir(const Noktalar &p, double tolerans);
// One Greiner–Hormann run on cleaned points (3 or more each); nothing when
// the run fails on a degenerate position.
std::optional<std::vector<Noktalar>> gh(const Noktalar &a, const Noktalar &b, Islem islem);
// Clipping with six tries, the second polygon shifted a little more each
// time; throws Dejenere when all fail.
std::vector<Cokgen> islem(const Cokgen &a, const Cokgen &b, Islem islem);
// A neighbour simplified to at most 60 points and grown by 5 m; nothing when
// fewer than 3 points are left.
std::optional<Cokgen> payliKenar(const Cokgen &p);
// The outline computation itself, without the cache.
Cokgen izgaraPayi(const std::vector<Cokgen> &bolgeler, int enCokKose, double pay);
// The outline cache's key text for a call.
QString onbellekAnahtari(const std::vector<Cokgen> &bolgeler, double pay, int enCokKose);
int onbellekBoyu();

}  // namespace detail
}  // namespace teslim_geometri
